#pragma once

#include <QString>

// What distinguishes one product window from the other where the framework builds shared menus
// and links; each product window states its own values, so the framework never asks which
// program runs.
struct WzProductTraits
{
    // "Create New Graphic" and "Clone Current Graphic" head the File menu.
    bool graphicCommandsInFileMenu = false;
    // The Tools and Connect menus and the Connect tool bar offer every output target; otherwise
    // only Office.
    bool allOutputTargets = false;
    // The zoom spin box stands in the status bar.
    bool zoomInStatusBar = true;
    // A current graphic without width gets the default graphic rectangle when the window asks.
    bool resetsEmptyGraphicRect = false;
    // Text of the green-tick action and its tool-bar twin.
    QString greenTickText;
    // Paths on the maker's web service.
    QString onlineManualPath;
    QString quickReferencePath;
    QString overviewVideoPath;
    QString gettingStartedVideoPath;
};
