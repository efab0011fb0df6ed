#pragma once

#include "OfficeJobRequest.h"
#include "WzGlobalParameters.h"

#include <QString>
#include <QStringList>

#include <memory>

class QImage;
class WzGraphicCollection;
class WzMainWindow;

// The Office exchange of a main window: the add-ins' job protocol (the requests the window's poll
// finds, the jobs they ask for and the answer files), the classic OLE exchange with its bitmap
// and data files, and the connected files the program saves to at every change. The window owns
// it and forwards its slots and operations here. The exchange drives the window back through the
// window's own operations, virtual ones included, so that a product's override takes part in
// every job as it would if the window ran the job itself.
class WzOfficeExchange
{
public:
    explicit WzOfficeExchange(WzMainWindow &window);
    WzOfficeExchange(const WzOfficeExchange &) = delete;
    WzOfficeExchange &operator=(const WzOfficeExchange &) = delete;

    // The job protocol: the poll, one job from request to answer, and the graphic a job edits.
    // The poll runs twice a second from start-up, through the window's slot.
    void startPolling();
    void checkModernMode();
    void processModernJob();
    void setIntegrationFileNames();
    bool loadJobGraphic(bool fromLink, const QString &id);
    // A job is being processed or waits for the user's answer; the poll leaves requests alone.
    bool jobBusy() const { return m_jobBusy; }
    void setJobBusy(bool busy) { m_jobBusy = busy; }
    // What the request of the job in progress (or the last one) said.
    const OfficeJobRequest &request() const { return m_jobRequest; }
    // Where the answer of the current job goes; empty for an exchange no add-in waits for.
    QString integrationOutFile() const { return m_integrationOutFile; }
    QString integrationImageFile() const { return m_integrationImageFile; }

    // Answers: the framework's render of the current graphic for them, their files, and the
    // accepting and abandoning commands.
    std::unique_ptr<QImage> lowerableImage(bool transparent) const;
    QString modernModeWordInfo(int lowering) const;
    void writeModernModeImage(const QImage *image);
    void writeModernModeSVG();
    void writeModernModeInformation(int lowering, int svgLowering);
    void writeModernModeRedCross();
    void greenTick();
    void greenTickDataURL();
    void redCross(bool check);

    // The classic OLE exchange: the running program's exchange files, the OLE document named on
    // the command line, and the numbered conversion files merged into a connected document.
    QString exchangeBitmapPath() const;
    QString exchangeBitmapPathShared() const;
    QString exchangeTempBitmapPath() const;
    QString exchangeTempBitmapPathShared() const;
    QString exchangeFromPath() const;
    QString exchangeFromPathShared() const;
    void cleanOLE();
    void cleanOLEOutputFiles();
    void writeOLEBitmaps(bool writeBlank);
    void writeOLEDataFiles();
    void oleExit();
    void openOLEFile();
    bool mergeOLEConvertFiles(const QString &fileName);

    // Connected files: the instruction file that names one, opening it, and the connected
    // products the answer is handed to.
    bool readInstructionFile();
    bool openRelatedFile(const QString &fileName);
    void connectToFile();
    void openConnectedFolder();
    void handleConnectedProducts();

private:
    void resetJobState();
    void removeWorkingMarkers();
    // Runs the job that edits the loaded graphic; true when the job finished the exchange itself.
    bool runLoadedGraphicJob();
    void paramsNewJob();
    void paramsRegenJob();
    void reparametizeJob();
    void finishModernJob();
    void fontSelectJob();
    void classicRedCross();
    void loadOLEDocument();
    void saveAsOLEDocument();
    void writeAutoUpdateDone();
    // Folders in which a path named by an Office request or instruction file may lie.
    QStringList officeAllowedFolders() const;
    WzGraphicCollection *collection() const;

    WzMainWindow &m_window;
    bool m_jobBusy = false;
    // The Office job in progress: what its request said and where its answer goes.
    OfficeJobRequest m_jobRequest;
    QString m_integrationOutFile;
    QString m_integrationDataFile;
    QString m_integrationImageFile;
    QString m_integrationSvgFile;
    // Set when an answer file of the current answer could not be written.
    bool m_answerWriteFailed = false;
    // The record the parameter jobs read from the parameter store, regenerate and answer with.
    WzGlobalParameters m_jobRecord;
};
