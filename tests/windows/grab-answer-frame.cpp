// Saves the main window's answer buttons' frame (PPrzyciski), drawn as the program draws
// it on Windows' own platform, as a PNG for test-dark-desktop.sh, and prints how Qt took
// the desktop: "ciemny" when Fusion's own palette came out dark, else "jasny".
// Usage: grab-answer-frame OUT.png
#include "Application.h"
#include "MainWindow.h"
#include "Trainer.h"

#include <QStyle>
#include <QStyleFactory>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    Application::choosePlatform();
    Application app(argc, argv);
    if (argc != 2)
        return 2;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const bool darkDesktop = fusion->standardPalette().color(QPalette::Window).lightness() < 128;
    std::puts(darkDesktop ? "ciemny" : "jasny");
    std::fflush(stdout);
    Trainer trainer;
    trainer.start();
    return FGlowne->PPrzyciski->grab().toImage().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
