/*
 * Checks that resetting one product deletes that product's files and no others, and only after a
 * confirmation. Each row creates the full set of candidate files for four products, installs a
 * callback that records the question and gives the answer, runs the reset, and then compares which
 * files are left. The user folders are installed once, before a path is resolved. The callback is
 * shared state outside the test object, so it is cleared after each run.
 */
#include "ProductReset.h"
#include "Folders.h"
#include "TemporaryUserFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Creates an empty file, with its parent folders first because QFile does not create them. A
// failing QVERIFY in here returns only from this helper; the calling slot carries on with the
// failure recorded.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestProductReset : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void resetsOneProduct_data();
    void resetsOneProduct();
    void noConfirmationInstalledRefuses();
    void rowsWithoutAProductAreLeftAlone();

private:
    // Every file any product could leave, in the form "<temp>name", "<data>name" or
    // "<appdata>name".
    QStringList allCandidates() const;
    QString resolve(QString file) const;

    TemporaryUserFolders m_folders;
};

void TestProductReset::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
}

// Qt Test calls this after every data row, not only after each slot. The callback must go because
// its lambda refers to local variables of the slot that has just returned.
void TestProductReset::cleanup()
{
    setResetConfirmation({});
    for (const QString &file : allCandidates())
        QFile::remove(resolve(file));
}

// Takes its argument by value because replace() edits in place. The first two folders are joined
// to the name as they are, while the third needs a slash added.
QString TestProductReset::resolve(QString file) const
{
    file.replace(QStringLiteral("<temp>"), tempFolder());
    file.replace(QStringLiteral("<data>"), makerDataFolder());
    file.replace(QStringLiteral("<appdata>"), makerAppDataFolder() + u'/');
    return file;
}

// Yields 4 * 2 * 4 = 32 files named by code, 4 * 3 = 12 named by instance, 4 option files and the
// common settings, 49 in all.
QStringList TestProductReset::allCandidates() const
{
    QStringList files;
    for (const QString code : {"wzm", "wzl", "wzn", "wzr"}) {
        for (const QString folder : {"<temp>", "<data>"}) {
            for (const QString suffix : {".bmp", "temp.bmp", "_to.temp", "_from.temp"})
                files << folder + code + suffix;
        }
    }
    // Recovery files are named by instance, so products 3 and 12 use "qnv" and "umbreo" here
    // instead of their codes.
    for (const QString instance : {"wzm", "wzl", "qnv", "umbreo"}) {
        files << "<temp>" + instance + ".recovery"
              << "<temp>" + instance + ".recoverymod"
              << "<data>" + instance + ".recovery";
    }
    for (const QString name : {"Molvane", "Lattora", "Nastel", "Umbreo BETA"})
        files << "<appdata>" + name + ".ini";
    // No row lists this file as removed, so each one checks that the common settings survive. The
    // same holds for the .recoverymod files and the recovery files in the data folder.
    files << "<appdata>WzCommonSettings.ini";
    return files;
}

void TestProductReset::resetsOneProduct_data()
{
    QTest::addColumn<int>("productIndex");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("removed");

    const QStringList molvane = {"<appdata>Molvane.ini", "<temp>wzm.recovery", "<temp>wzm.bmp",
        "<temp>wzmtemp.bmp", "<temp>wzm_to.temp", "<temp>wzm_from.temp", "<data>wzm.bmp",
        "<data>wzmtemp.bmp", "<data>wzm_to.temp", "<data>wzm_from.temp"};
    QTest::newRow("Molvane") << 2 << true << "Remove All Molvane Temporary Files and Reset Options?"
                             << molvane;
    QTest::newRow("Molvane cancelled")
        << 2 << false << "Remove All Molvane Temporary Files and Reset Options?" << QStringList {};
    QStringList lattora = molvane;
    // replaceInStrings() edits the list in place and returns it, so the calls can be chained.
    lattora.replaceInStrings("wzm", "wzl").replaceInStrings("Molvane", "Lattora");
    QTest::newRow("Lattora, the running program")
        << 6 << true << "Remove All Lattora Temporary Files and Reset Options?" << lattora;
    QStringList nastel = molvane;
    nastel.replaceInStrings("wzm", "wzn").replaceInStrings("Molvane", "Nastel");
    // Must follow the change to "wzn": only then does "wzn.recovery" exist in the list to be
    // renamed.
    nastel.replaceInStrings("wzn.recovery", "qnv.recovery");
    QTest::newRow("recovery named by instance") << 3 << true
                                                << "Remove All Nastel Temporary Files and "
                                                   "Reset Options?"
                                                << nastel;
    QStringList umbreo = molvane;
    umbreo.replaceInStrings("wzm", "wzr").replaceInStrings("Molvane", "Umbreo BETA");
    umbreo.replaceInStrings("wzr.recovery", "umbreo.recovery");
    QTest::newRow("online product") << 12 << true
                                    << "Remove All Umbreo BETA Temporary Files and Reset "
                                       "Options?"
                                    << umbreo;
}

void TestProductReset::resetsOneProduct()
{
    QFETCH(int, productIndex);
    QFETCH(bool, confirmed);
    QFETCH(QString, question);
    QFETCH(QStringList, removed);

    for (const QString &file : allCandidates())
        touch(resolve(file));
    QStringList asked;
    setResetConfirmation([&](const QString &title, const QString &text) {
        asked << title << text;
        return confirmed;
    });

    removeTemporaryFilesAndResetOptions(productIndex);

    // Comparing the whole list also proves that the question was asked exactly once. The outer
    // parentheses keep the macro from splitting the braces at the comma.
    QCOMPARE(asked, (QStringList {"Reset", question}));
    // A file must exist exactly when it is not listed as removed, so both a missed deletion and
    // one too many fail, with the file named.
    for (const QString &file : allCandidates())
        QVERIFY2(QFile::exists(resolve(file)) != removed.contains(file), qPrintable(file));
}

void TestProductReset::noConfirmationInstalledRefuses()
{
    touch(resolve("<appdata>Molvane.ini"));
    removeTemporaryFilesAndResetOptions(2);
    QVERIFY(QFile::exists(resolve("<appdata>Molvane.ini")));
}

void TestProductReset::rowsWithoutAProductAreLeftAlone()
{
    // These are the names that an empty code and an empty product name would produce.
    touch(tempFolder() + ".bmp");
    touch(makerAppDataFolder() + "/.ini");
    bool asked = false;
    // The assignment also returns true, so a question asked by mistake would be confirmed and the
    // deletion would show below.
    setResetConfirmation([&](const QString &, const QString &) { return asked = true; });
    for (int index : {8, 11, 13, 17, -1, 18, 1000})
        removeTemporaryFilesAndResetOptions(index);
    QVERIFY(!asked);
    QVERIFY(QFile::exists(tempFolder() + ".bmp"));
    QVERIFY(QFile::exists(makerAppDataFolder() + "/.ini"));
}

QTEST_GUILESS_MAIN(TestProductReset)
#include "tst_productreset.moc"
