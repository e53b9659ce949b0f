// The floor of the start-up comparison (with --label): the least a Qt Widgets program
// does to put a borderless 700 × 500 window with one line of text in the main window's
// font on the screen. Without --label the window stays empty, for reference: the
// difference is what any text on the screen costs.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setFixedSize(700, 500);
    if (app.arguments().contains(QStringLiteral("--label"))) {
        auto *label = new QLabel(QStringLiteral("Zaczynaj"), &window);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(16);
        font.setBold(true);
        label->setFont(font);
        label->setGeometry(256, 161, 161, 21);
    }
    window.show();
    return app.exec();
}
