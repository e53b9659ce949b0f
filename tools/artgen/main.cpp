// Paints all pictures of the trainer and writes them as JPEG files, plus the icon.
// Usage: QT_QPA_PLATFORM=offscreen artgen [pictures folder = assets/pictures] [icons folder = assets/icons]
#include "Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <functional>

namespace {

// Quality 92 on Qt's scale of 0 to 100. The result of save is passed on, so a picture that cannot
// be written is reported by main.
bool saveJpeg(const QImage &image, const QString &path)
{
    // An RGB picture keeps all three components in the JPEG file.
    return image.convertToFormat(QImage::Format_RGB888).save(path, "JPG", 92);
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts and text drawing in Qt need the application object, so it has to exist before the
    // first picture is painted.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // value falls back to the default when the argument is missing; index 0 is the program itself.
    const QDir pictures(args.value(1, QStringLiteral("assets/pictures")));
    const QDir icons(args.value(2, QStringLiteral("assets/icons")));
    QTextStream err(stderr);

    using Style::Look;
    // Each entry pairs a file name without its extension with a function that paints the picture.
    // Nothing is painted while the table is built: the loop below calls one function at a time and
    // saves its result before the next.
    const std::pair<const char *, std::function<QImage()>> jpegs[] = {
        {"BUTU", [] { return answerButtons(QStringLiteral("ó"), QStringLiteral("u"), Look::Coloured); }},
        {"BUTUSZ", [] { return answerButtons(QStringLiteral("ó"), QStringLiteral("u"), Look::Grey); }},
        {"BUTH", [] { return answerButtons(QStringLiteral("h"), QStringLiteral("ch"), Look::Coloured); }},
        {"BUTHSZ", [] { return answerButtons(QStringLiteral("h"), QStringLiteral("ch"), Look::Grey); }},
        {"BUTZ", [] { return answerButtons(QStringLiteral("ż"), QStringLiteral("rz"), Look::Coloured); }},
        {"BUTZSZ", [] { return answerButtons(QStringLiteral("ż"), QStringLiteral("rz"), Look::Grey); }},
        {"NASTEPNY", [] { return nextWordButton(Look::Coloured); }},
        {"NASTEPNYSZ", [] { return nextWordButton(Look::Grey); }},
        {"WYRAZYU", [] { return wordSetBanner(QStringLiteral("ó"), QStringLiteral("u")); }},
        {"WYRAZYH", [] { return wordSetBanner(QStringLiteral("h"), QStringLiteral("ch")); }},
        {"WYRAZYZ", [] { return wordSetBanner(QStringLiteral("ż"), QStringLiteral("rz")); }},
        {"POWTORKA", reviewBanner},
        {"Imtlo", mainWindowBackground},
        {"ImStatystyka", statisticsBackground},
        {"ImUstawienia", settingsBackground},
        {"ImOcena", gradeBackground},
        {"ImAbout", aboutBackground},
    };

    // mkpath creates missing parent folders too and succeeds when the folder is already there.
    if (!QDir().mkpath(pictures.path()) || !QDir().mkpath(icons.path())) {
        err << "cannot create the output folders\n";
        return 1;
    }
    // The first failure ends the program with code 1; pictures saved before it stay on disk.
    for (const auto &[name, paint] : jpegs) {
        const QString path = pictures.filePath(QString::fromLatin1(name) + QStringLiteral(".jpg"));
        if (!saveJpeg(paint(), path)) {
            err << "cannot write " << path << '\n';
            return 1;
        }
    }
    // This icon goes into the pictures folder, unlike the PNG icons below.
    if (!writeSixteenColourIco(pictures.filePath(QStringLiteral("MAINICON.ico")))) {
        err << "cannot write the icon\n";
        return 1;
    }
    for (int size : {32, 64, 128, 256}) {
        // arg replaces both places marked %1, so 64 gives the folder 64x64.
        const QString folder = QStringLiteral("%1x%1").arg(size);
        // The icon is painted and saved only after its folder exists, since || stops at the first
        // failure.
        if (!QDir(icons).mkpath(folder)
            || !iconImage(size).save(icons.filePath(folder + QStringLiteral("/MAINICON.png")))) {
            err << "cannot write the " << folder << " icon\n";
            return 1;
        }
    }
    return 0;
}
