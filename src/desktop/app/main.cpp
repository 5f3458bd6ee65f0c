// optwin: the desktop program.
#include <QApplication>
#include <QMdiArea>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle("OPT for Windows 9x");
    frame.setCentralWidget(new QMdiArea);
    frame.showMaximized();
    return app.exec();
}
