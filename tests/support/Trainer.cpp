#include "Trainer.h"

#include "Application.h"
#include "ChildrenDialog.h"
#include "Cp1250.h"
#include "ErrorBox.h"
#include "Errors.h"
#include "Forms.h"
#include "Quiz.h"
#include "WordDraw.h"
#include "Resources.h"
#include "Sound.h"
#include "MainWindow.h"
#include "SettingsDialog.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QRadioButton>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

Trainer::Trainer(const Files &wordFiles)
{
    setUp(wordFiles);
    CreateForms(userFolder(), Children(childrenFolder()));
}

Trainer::Trainer(const QStringList &children, const QString &askedChild, const Files &wordFiles)
{
    setUp(wordFiles);
    for (const QString &child : children)
        QDir().mkpath(childrenFolder() + QLatin1Char('/') + child);
    CreateForms(userFolder(), Children(childrenFolder()), askedChild);
}

void Trainer::setUp(const Files &wordFiles)
{
    m_previousDir = QDir::currentPath();
    if (!wordFiles.isEmpty())
        QDir(m_dir.path()).mkdir(QStringLiteral("Dane"));
    for (auto it = wordFiles.begin(); it != wordFiles.end(); ++it)
        writeFile(wordFilePath(it.key()), it.value());
    QDir::setCurrent(m_dir.path());
    ErrorBox::setPresenter([this](const QString &message) { errors << message; });
    Sound::setObserver([this](const QByteArray &name) { cues << name; });
    Application::useOwnLook(); // as the program's application object does
}

Trainer::~Trainer()
{
    DestroyForms();
    ErrorBox::setPresenter({});
    Sound::setObserver({});
    SetDrawClock({});
    QDir::setCurrent(m_previousDir);
}

Quiz &quiz()
{
    return FGlowne->quiz();
}

void Trainer::start()
{
    FGlowne->show();
    // The first paint, as the screen asks for it, lets the chooser open over the window.
    if (QTest::qWaitForWindowExposed(FGlowne))
        FGlowne->repaint();
    QApplication::processEvents();
    waitForLearnerFiles();
}

void waitForLearnerFiles()
{
    QTRY_VERIFY_WITH_TIMEOUT(FGlowne->learnerFilesRead(), 10000);
}

QString Trainer::wordFilePath(const QString &name) const
{
    return m_dir.path() + QStringLiteral("/Dane/") + name;
}

QByteArray Trainer::wordFile(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += Cp1250::fromUnicode(line).value() + "\r\n";
    return bytes;
}

Trainer::Files Trainer::standardLists()
{
    return {
        {QStringLiteral("WyrazyU.Txt"),
         wordFile({"g*ra*ó", "k*ra*u", "kr*l*ó", "b*t*u", "g*ra*ó", "k*ra*u"})},
        {QStringLiteral("WyrazyH.Txt"),
         wordFile({"mu*a*ch", "bo*ater*h", "u*o*ch", "wa*adło*h", "mu*a*ch", "u*o*ch"})},
        {QStringLiteral("WyrazyRZ.Txt"),
         wordFile({"g*yb*rz", "łó*ko*ż", "d*ewo*rz", "pla*a*ż", "g*yb*rz", "pla*a*ż"})},
    };
}

Trainer::Files Trainer::listsAsking(const char *entry)
{
    Files files = standardLists();
    files[QStringLiteral("WyrazyU.Txt")] = wordFile({entry, "k*ra*u", "kr*l*ó"});
    return files;
}

void click(QWidget *control)
{
    // A radio item takes clicks on its circle and its text only: the circle is at its left.
    const QPoint at = qobject_cast<QRadioButton *>(control) ? QPoint(6, control->height() / 2)
                                                              : control->rect().center();
    QTest::mouseClick(control, Qt::LeftButton, {}, at);
}

void whenModal(std::function<void(QWidget *dialog)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        QWidget *dialog = QApplication::activeModalWidget();
        // The chooser is acted on once its children's buttons are there, as a child sees them.
        if (dialog && (dialog != FUczniowie || FUczniowie->listed())) {
            poll->stop();
            poll->deleteLater();
            action(dialog);
        }
    });
    poll->start();
}

QWidget *radio(const char *group, int item)
{
    return Fustawienia->findChild<QRadioButton *>(QStringLiteral("%1_%2").arg(group).arg(item));
}

bool changeSettings(const QList<QPair<const char *, int>> &choices, bool confirm)
{
    bool closed = false;
    whenModal([&](QWidget *dialog) {
        for (const auto &[group, item] : choices)
            click(radio(group, item));
        click(confirm ? Fustawienia->LButZmien : Fustawienia->LButAnuluj);
        closed = !dialog->isVisible();
        if (!closed)
            Fustawienia->reject(); // leave the modal loop so the caller goes on
    });
    click(FGlowne->LUstawienia);
    return closed;
}

int closeFromEventLoop()
{
    QEventLoop loop;
    QTimer::singleShot(0, [] { click(FGlowne->LClose); });
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
    return loop.exec();
}

bool followsTheCursor()
{
    const QPoint before = FGlowne->pos();
    const QPoint at = QCursor::pos() + QPoint(1, 0);
    QCursor::setPos(at);
    QTest::mouseMove(FGlowne->LListwa, FGlowne->LListwa->mapFromGlobal(at));
    const bool moved = FGlowne->pos() != before;
    FGlowne->move(before);
    QCursor::setPos(at - QPoint(1, 0));
    return moved;
}

void tick(int times)
{
    // A stopped timer ticks no more, as the real one.
    for (int i = 0; i < times && FGlowne->TCzas->isEnabled(); ++i)
        emit FGlowne->TCzas->timeout({});
}

void showAgain(QWidget *window)
{
    QShowEvent show;
    QSpontaneKeyEvent::setSpontaneous(&show);
    // Straight to notify: sendEvent() would mark the event as the program's own again.
    qApp->notify(window, &show);
}

QImage picture(const QString &name, int bitsPerPixel)
{
    return decodeJpeg(loadResource(QStringLiteral("pictures"), name), bitsPerPixel);
}

QByteArray wave(const QString &name)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString readError(const QString &path)
{
    TWordList list;
    try {
        ReadWordFile(path, list);
    } catch (const InOutError &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray text(const char *utf8)
{
    return cp1250(utf8);
}
