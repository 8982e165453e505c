// The floor every Qt widget program pays: an empty frameless window of the clock's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("qtfloor"));
    window.resize(361, 105);
    window.show();
    return QApplication::exec();
}
