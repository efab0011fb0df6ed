#pragma once

#include "AdminFlags.h"
#include "Folders.h"
#include "UserNotifier.h"
#include "WzGeneralPreferencesPage.h"
#include "WzGraphicCollection.h"
#include "WzMainWindow.h"
#include "WzResetPreferencesPage.h"
#include "WzTreeProperties.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QList>
#include <QListWidget>
#include <QMimeData>
#include <QSettings>
#include <QTest>

#include <memory>

// The choices of the two preference pages that both programs show, as a user meets them: the
// general page's boxes (the alternative-text box offers no choice), then, after the "Advanced"
// row is chosen in the list, the advanced page's boxes.
struct PreferenceChoices
{
    bool useHighResolution = false;
    bool transparentPng = false;
    bool addSvgToClipboard = false;
    bool svgRurivArur = false;
    bool allowConnection = false;
    bool allowDataUpload = false;

    bool operator==(const PreferenceChoices &) const = default;

    // What the dialog shows; it goes over to the advanced page to read it.
    static PreferenceChoices shown(WzTreeProperties &dialog, WzGeneralPreferencesPage &general,
        WzResetPreferencesPage &advanced)
    {
        PreferenceChoices choices;
        for (const Choice &choice : generalChoices(general, choices))
            *choice.value = choice.box->isChecked();
        dialog.pageList()->setCurrentRow(1);
        for (const Choice &choice : advancedChoices(advanced, choices))
            *choice.value = choice.box->isChecked();
        return choices;
    }

    // Clicks every box over, going from the general page to the advanced one through the list,
    // and presses OK; what the boxes say afterwards.
    static PreferenceChoices turnOver(WzTreeProperties &dialog, WzGeneralPreferencesPage &general,
        WzResetPreferencesPage &advanced)
    {
        PreferenceChoices choices;
        for (const Choice &choice : generalChoices(general, choices)) {
            choice.box->click();
            *choice.value = choice.box->isChecked();
        }
        dialog.pageList()->setCurrentRow(1);
        for (const Choice &choice : advancedChoices(advanced, choices)) {
            choice.box->click();
            *choice.value = choice.box->isChecked();
        }
        dialog.accept();
        return choices;
    }

private:
    struct Choice
    {
        QCheckBox *box;
        bool *value;
    };

    static QList<Choice> generalChoices(WzGeneralPreferencesPage &page, PreferenceChoices &into)
    {
        return {{page.useHighResolutionBox(), &into.useHighResolution},
            {page.transparentPngBox(), &into.transparentPng},
            {page.addSvgToClipboardBox(), &into.addSvgToClipboard},
            {page.svgRurivArurBox(), &into.svgRurivArur}};
    }

    static QList<Choice> advancedChoices(WzResetPreferencesPage &page, PreferenceChoices &into)
    {
        return {{page.allowConnectionBox(), &into.allowConnection},
            {page.allowDataUploadBox(), &into.allowDataUpload}};
    }
};

// Every choice of both pages turned over and OK, then the window closed and started again: it
// shows the same choices. Twice, so that each box is seen both ways. check sees each started
// window with the choices made.
template<typename Tree, typename Start, typename Check>
void turnEveryPreferenceOverAcrossRestarts(Start start, Check check)
{
    for (int round = 0; round < 2; ++round) {
        PreferenceChoices chosen;
        {
            auto window = start();
            setDialogRunner([&](QDialog &dialog) {
                auto &tree = dynamic_cast<Tree &>(dialog);
                chosen = PreferenceChoices::turnOver(tree, *tree.generalPage(), *tree.resetPage());
                return int(QDialog::Accepted);
            });
            window->toolsPreferences();
        }
        auto window = start();
        PreferenceChoices shown;
        setDialogRunner([&](QDialog &dialog) {
            auto &tree = dynamic_cast<Tree &>(dialog);
            shown = PreferenceChoices::shown(tree, *tree.generalPage(), *tree.resetPage());
            return int(QDialog::Rejected);
        });
        window->toolsPreferences();
        QVERIFY(shown == chosen);
        QCOMPARE(networkAllowed(), chosen.allowConnection);
        QCOMPARE(uploadAllowed(), chosen.allowDataUpload);
        QCOMPARE(window->collection()->svgRurivArur, chosen.svgRurivArur);
        check(*window, chosen);
        if (QTest::currentTestFailed())
            return;
    }
}

// What the output choices do for the window's current graphic: the tool-bar Copy puts the image
// at the chosen resolution on the clipboard, with the SVG beside it when asked for, and a PNG
// export (written to png) keeps or fills the background as asked.
inline void verifyOutputChoices(
    WzMainWindow &window, QAction *copyTool, const PreferenceChoices &chosen, const QString &png)
{
    WzGraphicCollection *collection = window.collection();
    QApplication::clipboard()->clear();
    copyTool->trigger();
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->hasImage());
    QCOMPARE(copied->hasFormat(QStringLiteral("image/svg+xml")), chosen.addSvgToClipboard);
    // The copy is cut to its ink with marks of its own: its width is near the rendering at the
    // chosen resolution, and about half or twice that of the other.
    int high = collection->highExportDpi();
    int normal = collection->normalExportDpi();
    const std::unique_ptr<QImage> atHigh = collection->renderCurrentImage(high, true, true);
    const std::unique_ptr<QImage> atNormal = collection->renderCurrentImage(normal, true, true);
    QVERIFY(atHigh && atNormal);
    const int width = QApplication::clipboard()->image().width();
    const int chosenWidth = chosen.useHighResolution ? atHigh->width() : atNormal->width();
    const int otherWidth = chosen.useHighResolution ? atNormal->width() : atHigh->width();
    QVERIFY2(qAbs(width - chosenWidth) < qAbs(width - otherWidth),
        qPrintable(QStringLiteral("copied %1 pixels wide; %2 at %3 dpi, %4 at %5 dpi")
                       .arg(width)
                       .arg(atHigh->width())
                       .arg(high)
                       .arg(atNormal->width())
                       .arg(normal)));

    QVERIFY(window.fileExport(png));
    const QImage exported(png);
    QVERIFY(!exported.isNull());
    bool anyClear = false;
    for (int y = 0; y < exported.height() && !anyClear; ++y) {
        for (int x = 0; x < exported.width() && !anyClear; ++x)
            anyClear = exported.pixelColor(x, y).alpha() == 0;
    }
    QCOMPARE(anyClear, chosen.transparentPng);
}

// Puts back what the tests above changed: the output switches and the permissions.
inline void forgetPreferenceChoices()
{
    resetDialogRunner();
    QSettings settings;
    for (const char *key : {"useHighResolution", "transparentPNG", "addSVGToClipboard",
             "svgRurivArur", "alwaysAltEmbed", "interviewed", "checkedWordIntegration"})
        settings.remove(QStringLiteral("BaseDoc/") + QLatin1String(key));
    QFile::remove(adminSettingsFilePath());
    readAdminSettings();
}
