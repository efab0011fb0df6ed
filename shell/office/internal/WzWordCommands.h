#pragma once

#include <QCoreApplication>
#include <QString>

class WzMainWindow;

// The Word commands of a main window: installing the Word templates, reading the graphics kept in
// a Word document's media SVGs into the library, and the Word scripts that extract the embedded
// graphics of the open Word document or of every document in a folder. The window owns it and
// forwards its Word slots here; where a command ends in a window operation (saving to the
// library, choosing the Office output) it calls the window, so a product's override takes part.
class WzWordCommands
{
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(WzMainWindow)

public:
    explicit WzWordCommands(WzMainWindow &window);
    WzWordCommands(const WzWordCommands &) = delete;
    WzWordCommands &operator=(const WzWordCommands &) = delete;

    void copyWordTemplateFileToUserProfile(bool check);
    bool extractSVGDataFromWordFile(const QString &filepath, const QString &lookFor);
    void extractFromWordOLE();
    void extractFromWordOLEtoDatabase();
    void extractFromSubdirectoryToDatabase();

private:
    WzMainWindow &m_window;
};
