#include "WzWindowStart.h"

#include "AdminFlags.h"
#include "CloudRequests.h"
#include "CloudUserName.h"
#include "ExchangeFiles.h"
#include "Folders.h"
#include "MakerAddresses.h"
#include "ProcessValues.h"
#include "ShellLogging.h"
#include "ShellRunModes.h"
#include "UserNotifier.h"
#include "WzApplication.h"
#include "WzDocumentManager.h"
#include "WzGraphicCollection.h"
#include "WzMainWindow.h"

#include <QFile>

WzWindowStart::WzWindowStart(WzMainWindow &window)
    : m_window(window)
{
}

CommandWords WzWindowStart::readCommandLine()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
    QCoreApplication::setOrganizationDomain(makerWebDomain());
    QCoreApplication::setApplicationVersion(buildDateText());
    QCoreApplication::setApplicationName(productDisplayName());

    setExamModeOn(false);
    m_window.m_silentStart = false;
    const QStringList arguments = m_window.commandArguments();
    qCDebug(wzShell) << arguments;
    return readCommandWords(arguments);
}

bool WzWindowStart::endedByModeWords(const CommandWords &words)
{
    if (words.word) {
        m_window.m_officeIntegration.applyWordIntegration(true);
        m_window.oleExit();
        return true;
    }
    if (words.rurivArur || words.silent) {
        setRurivArurMode(true);
        m_window.m_officeIntegration.setModernMode();
    }
    m_window.m_silentStart = words.silent;
    return false;
}

void WzWindowStart::readAccount()
{
    readAdminSettings();
    storedUserName(m_window.m_cloudUserName, false);
    m_window.m_officeIntegration.readAccount(m_window.m_cloudUserName);
}

bool WzWindowStart::endedByExamWords(const CommandWords &words)
{
    if (words.examMode) {
        writeExamModeSetting(true);
        notifyUser(&m_window,
            {QMessageBox::Information, tr("Examination Mode"),
                tr("Quenra has been set to examination mode. Students using this computer "
                   "can no longer reach the network, the library history or the cloud.")});
        m_window.oleExit();
        return true;
    }
    if (words.noExamMode) {
        // The administrator's flag wins: a command word cannot lift examination mode that the
        // settings file already imposes.
        if (examModeOn()) {
            notifyUser(&m_window,
                {QMessageBox::Information, tr("Examination Mode"),
                    tr("Examination mode was set by the administrator and stays on.")});
        } else {
            writeExamModeSetting(false);
            notifyUser(&m_window,
                {QMessageBox::Information, tr("Examination Mode"),
                    tr("Quenra has been set to normal mode.")});
        }
        m_window.oleExit();
        return true;
    }
    return false;
}

void WzWindowStart::startNetworking()
{
    if (auto *application = qobject_cast<WzApplication *>(qApp))
        application->startNetworking();
    // An address set before start-up (a test's own service) wins over the maker's.
    if (cloudServiceBase().isEmpty())
        setCloudServiceBase(makerWebService());
}

void WzWindowStart::openFirstDocument(const CommandWords &words)
{
    if (!words.hasFirst) {
        // The exchange files an earlier run left behind go.
        m_window.cleanOLE();
        return;
    }
    m_openedDocument = m_window.m_oleStatus == OleStatus::none;
    if (m_openedDocument)
        m_window.loadDocumentFile(words.first, false);
    else
        m_window.cleanOLEOutputFiles();
    m_window.m_commandArgument2 = words.argument2;
    m_window.m_commandArgument3 = words.argument3;
}

void WzWindowStart::finish()
{
    if (m_window.m_oleStatus != OleStatus::oleUpdate)
        QFile::remove(tempFolder() + documentExtension() + QStringLiteral("SubExtract.ini"));
    if (WzGraphicCollection *collection = m_window.m_collection) {
        collection->setDefaultOwner(m_window.m_officeIntegration.accountUserName());
        collection->setDefaultUsername(m_window.m_cloudUserName);
    }
    // A document named on the command line (a double click in the file manager) keeps its
    // name: the title shows it and a save writes it, where an unnamed document would ask where
    // to save and leave the opened file as it was.
    m_window.setCurrentFile(
        m_openedDocument && m_window.m_documents->isNamed() ? m_window.currentFile() : QString());
    m_window.focusInCheck();
    m_window.checkRecoverySave();
    // Start-up is a load like any other: changes made from now on are tracked, so that the
    // first document is not dropped without a question.
    m_window.startTracking();
}
