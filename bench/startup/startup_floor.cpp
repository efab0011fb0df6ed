// The floor of the start-up figures: the least a Qt Widgets program with a main window does
// before its first paint. It shows a main window of the programs' first size with a menu bar,
// whose text makes the first paint visible to the probe.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.resize(1000, 700);
    window.show();
    return application.exec();
}
