/*
 * Deletes a product's settings file and leftover working files after an installed callback has
 * agreed. The callback sits in one static slot that setResetConfirmation overwrites, and the reset
 * reads the slot at the moment it runs.
 */
#include "ProductReset.h"

#include "ExchangeFiles.h"
#include "Folders.h"
#include "ProcessValues.h"

#include <QFile>
#include <QStringList>

namespace {

ResetConfirmation &installedConfirmation()
{
    static ResetConfirmation confirmation;
    return confirmation;
}

} // namespace

void setResetConfirmation(const ResetConfirmation &confirmation)
{
    installedConfirmation() = confirmation;
}

void removeTemporaryFilesAndResetOptions(int productIndex)
{
    const QString productName = productNames().value(productIndex);
    const QString code = productCodes().value(productIndex);
    // Without a name and a code the names below would be bare suffixes such as ".bmp".
    if (productName.isEmpty() || code.isEmpty())
        return;

    const QString settingsFile = makerAppDataFolder() + u'/' + productName + QStringLiteral(".ini");
    const ResetConfirmation &confirm = installedConfirmation();
    const QString question
        = QStringLiteral("Remove All %1 Temporary Files and Reset Options?").arg(productName);
    // An empty std::function tests as false, so the first half refuses the reset before a call
    // that would throw.
    if (!confirm || !confirm(QStringLiteral("Reset"), question))
        return;

    // The recovery file's name is appended to this folder without a slash, unlike the settings
    // path above, so tempFolder() has to end in a separator.
    const QString temp = tempFolder();
    const QStringList files = {
        settingsFile,
        temp + instanceNames().value(productIndex) + QStringLiteral(".recovery"),
        productBitmapPath(productIndex),
        productTempBitmapPath(productIndex),
        productToPath(productIndex),
        productFromPath(productIndex),
        productBitmapPathInDataFolder(productIndex),
        productTempBitmapPathInDataFolder(productIndex),
        productToPathInDataFolder(productIndex),
        productFromPathInDataFolder(productIndex),
    };
    // remove() reports a missing file by returning false, which is dropped, so the loop goes on to
    // the next path.
    for (const QString &file : files)
        QFile::remove(file);
}
