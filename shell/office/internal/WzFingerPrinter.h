#pragma once

#include <QObject>

// A worker object of the connected-file code; its processing step does nothing.
class WzFingerPrinter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void finished();

public slots:
    void process();
};
