#pragma once

#include <QObject>

// The local graphic library. Its storage comes with the library Part of the services; until then
// it holds no records, and the window only owns it and hands it to the synchronisation service.
class WzGraphicDatabaseLocal : public QObject
{
    Q_OBJECT

public:
    WzGraphicDatabaseLocal();
};
