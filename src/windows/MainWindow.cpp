#include "MainWindow.h"

#include "AboutDialog.h"
#include "ChildrenDialog.h"
#include "Application.h"
#include "Cp1250.h"
#include "ErrorBox.h"
#include "GradeDialog.h"
#include "Jpeg.h"
#include "Pictures.h"
#include "PracticeMark.h"
#include "SettingsDialog.h"
#include "Sound.h"
#include "WholeFile.h"
#include "WordSets.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

MainWindow *FGlowne = nullptr;

namespace {

// Without children, and when not asked for one, the user's own notebook as before children existed.
bool ownerPractises(const Children &children, const QString &askedChild)
{
    return askedChild.isEmpty() && !children.named() && children.names().isEmpty();
}

// The child --uczen names, when that child's files can be kept there; else nobody, and the
// chooser that opens says why, as it says it for a child chosen there.
QString childWhoCanPractise(const Children &children, const QString &asked, QString &note)
{
    if (asked.isEmpty())
        return {};
    const QString child = children.find(asked);
    if (child.isEmpty()) {
        note = QStringLiteral("Nie ma ucznia „%1”. Wybierz, kto ćwiczy.").arg(asked);
        return {};
    }
    if (const QString trouble = children.troubleOf(child); !trouble.isEmpty()) {
        note = trouble + Cp1250::toUnicode(cp1250(" Możesz ćwiczyć jako Gość."));
        return {};
    }
    return child;
}

// The files whose worker did not end in time, stuck on a share: they stay until the end of
// the program, which ends their worker with it.
std::vector<std::unique_ptr<ChildFiles>> &stuckOnAShare()
{
    static auto *stuck = new std::vector<std::unique_ptr<ChildFiles>>;
    return *stuck;
}

// Where the chooser notes that it has offered the user's own notebook, once for all.
QString offerMarkIn(const Children &children)
{
    return children.folder() + QStringLiteral("/.zeszyt-zaproponowany");
}

} // namespace

MainWindow::MainWindow(const QString &userFolder, Children children, const QString &askedChild, const SchoolSettings &school)
    : m_userFolder(userFolder),
      m_school(school),
      m_children(std::move(children)),
      m_child(childWhoCanPractise(m_children, askedChild, m_chooserNote)),
      m_chooseAtStart(m_child.isEmpty() && !ownerPractises(m_children, askedChild)),
      m_files(!m_child.isEmpty()     ? new ChildFiles(m_children.folderOf(m_child), m_child, userFolder)
              : !m_chooseAtStart ? new ChildFiles(userFolder)
                                 : nullptr), // the misses before the choice are kept for this run
      m_renewal(new QTimer(this))
{
    setupBorderlessWindow(this, "FGlowne", QSize(700, 500));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(placeOnScreen(size(), screen->availableGeometry()));

    PTlo = new TPanel("PTlo", this, QRect(0, 0, 700, 500));
    Imtlo = new TImage("Imtlo", PTlo, QRect(0, 0, 700, 500));
    Imtlo->setPictureSource([] { return WindowPicture("Imtlo"); });
    LListwa = new TLabel("LListwa", PTlo, QRect(8, 5, 609, 21));
    LClose = new TLabel("LClose", PTlo, QRect(671, 8, 12, 17));
    LMinime = new TLabel("LMinime", PTlo, QRect(655, 9, 12, 17));
    LPomoc = new TLabel("LPomoc", PTlo, QRect(639, 8, 12, 17));
    LPomoc->setToolTip(Cp1250::toUnicode(
        cp1250("O programie\n\nKlawiatura:\nstrzałka w lewo albo o, h, z – lewy przycisk\n"
               "strzałka w prawo albo u, c, r – prawy przycisk\nEnter albo spacja – następny wyraz\n"
               "F2 albo klik w imię – kto ćwiczy\n"
               "W okienkach: Enter – Zmień, Zamknij; Esc – Anuluj; strzałki – wybór\n\n"
               "Każde dziecko może mieć własną powtórkę. Dziecko dodaje się poleceniem:\n"
               "pisomir-lista uczniowie dodaj IMIĘ")));
    PNapisTop = new TPanel("PNapisTop", PTlo, QRect(215, 40, 310, 50));
    ImNapisTop = new TImage("ImNapisTop", PNapisTop, QRect(0, 0, 310, 50));
    PPrzyciski = new TPanel("PPrzyciski", PTlo, QRect(256, 195, 155, 50), TPanel::Bevel::Raised);
    ImPrzyciski = new TImage("ImPrzyciski", PPrzyciski, QRect(1, 1, 155, 50));
    LButLeft = new TLabel("LButLeft", PPrzyciski, QRect(10, 8, 57, 30));
    LButRight = new TLabel("LButRight", PPrzyciski, QRect(90, 8, 57, 30));
    LUstawienia = new TLabel("LUstawienia", PTlo, QRect(18, 448, 119, 20));
    LOcena = new TLabel("LOcena", PTlo, QRect(195, 351, 278, 25));
    LZasada = new TLabel("LZasada", PTlo, QRect(195, 378, 278, 32));
    PStatystyka = new TPanel("PStatystyka", PTlo, QRect(536, 114, 143, 336));
    ImStatystyka = new TImage("ImStatystyka", PStatystyka, QRect(0, 0, 143, 336));
    ImStatystyka->setPictureSource([] { return WindowPicture("ImStatystyka"); });
    ProgAll = createGauge("ProgAll", 57, QColor(0x04, 0xAA, 0x11), QColor(0x00, 0x80, 0x00));
    ProgOK = createGauge("ProgOK", 79, QColor(0x00, 0x00, 0xD5), QColor(0x00, 0x00, 0x40));
    ProgNo = createGauge("ProgNo", 101, QColor(0xD7, 0x00, 0x00), QColor(0x8A, 0x00, 0x00));
    ProgCzas = createGauge("ProgCzas", 27, QColor(0x6E, 0x6E, 0x6E), QColor(0x00, 0x00, 0x00));
    LWyraz = new TLabel("LWyraz", PTlo, QRect(256, 161, 161, 21));
    TCzas = new TTimer("TCzas", this, 200);
    Pnastepny = new TPanel("Pnastepny", PTlo, QRect(240, 256, 182, 25));
    ImNastepny = new TImage("ImNastepny", Pnastepny, QRect(0, 0, 182, 25));
    LNastepnyWyraz = new TLabel("LNastepnyWyraz", Pnastepny, QRect(3, 5, 175, 16));
    LStatus = new TLabel("LStatus", PTlo, QRect(16, 482, 617, 17));
    LPowtorka = new TLabel("LPowtorka", PTlo, QRect(150, 450, 160, 16));
    LUczen = new TLabel("LUczen", PTlo, QRect(18, 40, 190, 28));

    LOcena->setFont(Fonts::liberationSans(16, true));
    LOcena->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LOcena->setStyleSheet(QStringLiteral("color: black"));
    LOcena->setCaption(cp1250("NAPRZÓD"));
    // The rule behind the verdict, on two lines when it is long.
    LZasada->setWordWrap(true);
    LWyraz->setCaption("LWyraz");
    showLargeLetters(false); // the word's and the rule's letters; a child's large ones come with the child
    LStatus->setFont(Fonts::liberationSans(11));
    LPowtorka->setFont(Fonts::liberationSans(12, true));
    LPowtorka->setStyleSheet(QStringLiteral("color: #004A44"));
    LStatus->setStyleSheet(QStringLiteral("color: white"));
    // Drawn as the trainer's teal buttons, so that a child sees it can be clicked.
    LUczen->setAlignment(Qt::AlignCenter);
    LUczen->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #C9F1EC, stop:1 #6FCFC8);"
                                         " border: 1px solid #2E9C95; border-radius: 8px; color: #003B37; padding: 0 6px;"));

    LListwa->setMouseTracking(true);
    LListwa->OnMouseDown = [this] { LListwaMouseDown(); };
    LListwa->OnMouseMove = [this] { LListwaMouseMove(); };
    LListwa->OnMouseUp = [this] { LListwaMouseUp(); };
    LClose->makeHotspot([this] { LCloseClick(); });
    LMinime->makeHotspot([this] { LMinimeClick(); });
    LPomoc->makeHotspot([this] { LPomocClick(); });
    LUstawienia->makeHotspot([this] { LUstawieniaClick(); });
    LNastepnyWyraz->makeHotspot([this] { LNastepnyWyrazClick(); });
    LButLeft->makeHotspot([this] { LButLeftClick(); });
    LButRight->makeHotspot([this] { LButRightClick(); });
    TCzas->OnTimer = [this] { TCzasTimer(); };
    LUczen->makeHotspot([this] { LUczenClick(); });
    // What a screen reader says; the answer buttons are named by their letters as each set shows them.
    const auto u = [](const char *utf8) { return Cp1250::toUnicode(cp1250(utf8)); };
    LNastepnyWyraz->setAccessibleName(u("Następny wyraz"));
    LNastepnyWyraz->setAccessibleDescription(u("Pokazuje wyraz z luką do uzupełnienia"));
    LUstawienia->setAccessibleName(u("Ustawienia"));
    LUstawienia->setAccessibleDescription(u("Zestaw wyrazów, trening albo zawody, czas i dźwięk"));
    LClose->setAccessibleName(u("Zamknij"));
    LClose->setAccessibleDescription(u("Kończy program"));
    LMinime->setAccessibleName(u("Zminimalizuj"));
    LPomoc->setAccessibleName(u("O programie"));
    LUczen->setAccessibleDescription(u("Wybierz, kto ćwiczy"));
    LWyraz->readGapsAloud();
    LButLeft->setAccessibleDescription(u("Wpisuje tę literę w lukę"));
    LButRight->setAccessibleDescription(u("Wpisuje tę literę w lukę"));
    setFocusPolicy(Qt::StrongFocus);
    // The child's mark is renewed, and what another trainer wrote is read, while the child practises.
    m_renewal->setObjectName(QStringLiteral("renewal"));
    m_renewal->setInterval(std::chrono::milliseconds(PracticeMark::Renewal));
    connect(m_renewal, &QTimer::timeout, this, [this] {
        if (m_files && m_filesRead)
            m_files->renew(this, [this] { m_quiz.NotebookReadAgain(); });
    });
    m_renewal->start();
    showChild();
}

// Files still writing get a few seconds together; what they could not write by then is kept
// in the user's folder. Files stuck on a share are left to the end of the program.
MainWindow::~MainWindow()
{
    if (m_files)
        m_letGo.push_back(std::move(m_files));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(Children::AnswerBound);
    for (std::unique_ptr<ChildFiles> &files : m_letGo) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (!files->close(std::max(left, std::chrono::milliseconds(0))))
            stuckOnAShare().push_back(std::move(files)); // its worker still uses it
    }
}

TProgressCyl *MainWindow::createGauge(const char *name, int left, QColor foreColor, QColor ringColor)
{
    auto *gauge = new TProgressCyl(PStatystyka);
    gauge->setObjectName(QLatin1String(name));
    gauge->setGeometry(Skin::scaled(QRect(left, 40, 18, 185)));
    gauge->setForeColor(foreColor);
    gauge->setColor(ringColor);
    gauge->setPosition(50);
    return gauge;
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    runGuarded([this] { FormShow(); });
}

// The first paint of the background: the window is on the screen, and the chooser it
// waits for comes after the frame, not before it.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PTlo && event->type() == QEvent::Paint) {
        PTlo->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { runGuarded([this] { LUczenClick(); }); });
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    runGuarded([this] { FormClose(); });
    event->accept();
}

// The answer hotspot a key stands for under the current word set: the arrows, or the
// letter of the spelling without its diacritic (o, h, z) or with it (ó, ż).
TLabel *MainWindow::hotspotForKey(const QKeyEvent &event) const
{
    switch (event.key()) {
    case Qt::Key_Left: return LButLeft;
    case Qt::Key_Right: return LButRight;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: return LNastepnyWyraz;
    case Qt::Key_F2: return LUczen;
    default: break;
    }
    const WordSet *set = m_quiz.wordSet();
    const QString letter = event.text().toLower();
    if (!set || letter.size() != 1)
        return nullptr;
    if (QString::fromUtf8(set->leftKeys).contains(letter))
        return LButLeft;
    if (QString::fromUtf8(set->rightKeys).contains(letter))
        return LButRight;
    return nullptr;
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    TLabel *hotspot = event->isAutoRepeat() ? nullptr : hotspotForKey(*event);
    if (!hotspot) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Only what a click could do now: a disabled hotspot ignores its key.
    hotspot->keyClick();
}

void MainWindow::FormShow()
{
    screenPixelFormatBits(); // fixes the decoder's pixel format for the whole run
    m_buttonsBitmap.emplace();
    m_nextBitmap.emplace();
    m_quiz.Start();
    LStatus->setCaption(Fustawienia->BuildStatusLine());
    openFiles();
    // Once the window is painted on the screen, the chooser opens modal over it.
    if (m_chooseAtStart)
        PTlo->installEventFilter(this);
}

void MainWindow::FormClose()
{
    // The program ends: no countdown tick may come after the bitmaps are gone.
    TCzas->setEnabled(false);
    m_buttonsBitmap.reset();
    m_nextBitmap.reset();
}

void MainWindow::LListwaMouseDown()
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    // Native Wayland hides the cursor's screen position and ignores move():
    // the compositor runs the drag there.
    if (!Application::windowsPlaceThemselves() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    m_dragOrigin = QCursor::pos();
}

void MainWindow::LListwaMouseMove()
{
    if (!m_dragging)
        return;
    const QPoint p = QCursor::pos();
    move(x() + p.x() - m_dragOrigin.x(), y() + p.y() - m_dragOrigin.y());
    m_dragOrigin = p;
}

void MainWindow::LListwaMouseUp()
{
    m_dragging = false;
}

void MainWindow::LCloseClick()
{
    Application::terminate();
}

void MainWindow::LMinimeClick()
{
    Application::minimize();
}

// While a dialog covers the word its countdown waits; a confirm of the settings ends
// the word, any other close lets the countdown go on from where it stopped.
void MainWindow::LPomocClick()
{
    m_quiz.PauseCountdown();
    FAbout->exec();
    m_quiz.ResumeCountdown();
}

void MainWindow::LUstawieniaClick()
{
    m_quiz.PauseCountdown();
    Fustawienia->exec();
    m_quiz.ResumeCountdown();
}

// The chooser holds the open word's countdown as the other dialogs do; a child chosen, the
// same one too, starts afresh with the files as they are now.
void MainWindow::LUczenClick()
{
    const QString note = std::exchange(m_chooserNote, QString());
    const QString ownNotebook = ownNotebookOnOffer();
    m_quiz.PauseCountdown();
    const std::optional<ChildrenDialog::Choice> choice = FUczniowie->ask(m_children, note, ownNotebook);
    if (!ownNotebook.isEmpty()) // offered once: later, pisomir-lista uczniowie przypisz does it
        WriteWholeFile(offerMarkIn(m_children), QByteArray());
    if (choice)
        practise(choice->child);
    else
        m_quiz.ResumeCountdown();
    m_chooseAtStart = false;
    showChild();
}

// The user's own notebook from before children existed, which the chooser offers to give
// to a child once; never a lab's, whose children are not this user's.
QString MainWindow::ownNotebookOnOffer() const
{
    const QString notebook = m_userFolder + QStringLiteral("/Powtorka.Txt");
    if (m_userFolder.isEmpty() || m_children.named() || !QFileInfo(notebook).isFile()
        || QFileInfo::exists(offerMarkIn(m_children)))
        return {};
    return notebook;
}

// What the quiz is handed for the one practising now: a child's notebook and log, the
// user's notebook alone, or nothing kept for a guest. The accommodations come once the
// child's files are read; the school's choice of descriptive grades holds for every child.
Learner MainWindow::learner() const
{
    return {m_files ? m_files->notebook() : nullptr, m_files ? m_files->log() : nullptr, {}, m_school.descriptiveGrades};
}

// The chosen child's files, or none for a guest, replace the ones in use: the quiz takes
// them before the old ones go, which write what they still hold.
void MainWindow::practise(const QString &child)
{
    std::unique_ptr<ChildFiles> files(child.isEmpty() ? nullptr
                                                      : new ChildFiles(m_children.folderOf(child), child, m_userFolder));
    std::swap(m_files, files);
    m_child = child;
    m_quiz.ChangeLearner(learner());
    showChildsSettings(std::nullopt);
    letGo(std::move(files));
    openFiles();
}

// The files are read on their worker; until they are, the child practises with the first
// settings of every run, and a share that does not answer in time is said on the rule line.
void MainWindow::openFiles()
{
    const int opening = ++m_opening;
    m_filesRead = !m_files;
    if (!m_files)
        return;
    m_files->open(this, [this, opening](ChildFiles::Opened opened) {
        if (opening != m_opening)
            return; // another child was chosen meanwhile
        m_filesRead = true;
        // The line that said the folder did not answer goes once it has.
        if (!m_quiz.wordIsOpen() && LZasada->caption() == notAnswering())
            showRule({});
        m_quiz.LearnerRead(opened.accommodations);
        if (!m_child.isEmpty())
            showChildsSettings(opened.settings);
    });
    QTimer::singleShot(std::chrono::milliseconds(Children::AnswerBound), this, [this, opening] {
        if (opening == m_opening && !m_filesRead && !m_quiz.wordIsOpen())
            showRule(notAnswering());
    });
}

QByteArray MainWindow::notAnswering() const
{
    const QString folder = m_child.isEmpty() ? QStringLiteral("Folder %1").arg(QDir::toNativeSeparators(m_userFolder))
                                             : QStringLiteral("Folder ucznia %1").arg(m_child);
    int unencodable = 0;
    return Cp1250::fromUnicodeLossy(folder + QStringLiteral(" nie odpowiada; odpowiedzi zapiszę, gdy odpowie."), unencodable);
}

void MainWindow::letGo(std::unique_ptr<ChildFiles> files)
{
    if (!files)
        return;
    ChildFiles *going = files.get();
    m_letGo.push_back(std::move(files));
    going->closeLater(this, [this, going] {
        std::erase_if(m_letGo, [going](const std::unique_ptr<ChildFiles> &each) { return each.get() == going; });
    });
}

// The settings the child confirmed last, or the first ones of every run for a guest.
void MainWindow::showChildsSettings(const std::optional<ChildSettings> &saved)
{
    Fustawienia->showChoices(saved.value_or(ChildSettings{}));
    m_quiz.ApplySettings(Fustawienia->chosenSettings());
    LStatus->setCaption(Fustawienia->BuildStatusLine());
}

void MainWindow::keepSettings(const ChildSettings &choices)
{
    // A folder that cannot be written keeps them for this run, as the notebook does.
    if (m_files)
        m_files->keepSettings(choices);
}

void MainWindow::showChild()
{
    const bool withChildren = m_chooseAtStart || !m_child.isEmpty() || !m_files;
    LUczen->setVisible(withChildren);
    LUczen->setEnabled(withChildren);
    const QString name = m_child.isEmpty() ? Cp1250::toUnicode(cp1250("Gość")) : m_child;
    LUczen->setToolTip(name);
    LUczen->setAccessibleName(Cp1250::toUnicode(cp1250("Ćwiczy: ")) + name); // whole, however it is shown
    // A long name stays whole: without "Ćwiczy:" and then in smaller letters.
    const int room = LUczen->contentsRect().width() - 12;
    QString shown = Cp1250::toUnicode(cp1250("Ćwiczy: ")) + name;
    // The word's own 16 pixels: large for a child, and a font the window has loaded already.
    QFont font = Fonts::liberationSans(16, true);
    if (QFontMetrics(font).horizontalAdvance(shown) > room)
        shown = name;
    for (int size = 15; size >= 11 && QFontMetrics(font).horizontalAdvance(shown) > room; --size)
        font = Fonts::liberationSans(size, true);
    LUczen->setFont(font);
    LUczen->setText(QFontMetrics(font).elidedText(shown, Qt::ElideRight, room));
}

void MainWindow::LNastepnyWyrazClick()
{
    m_quiz.ShowNextWord();
}

void MainWindow::LButLeftClick()
{
    m_quiz.AnswerLeft();
}

void MainWindow::LButRightClick()
{
    m_quiz.AnswerRight();
}

void MainWindow::TCzasTimer()
{
    m_quiz.CountdownTick();
}

void MainWindow::showWord(const QByteArray &word)
{
    LWyraz->setCaption(word);
}

void MainWindow::showMarkedWord(const QByteArray &word, qsizetype gapFrom, qsizetype gapLength)
{
    LWyraz->setCaptionMarked(word, gapFrom, gapLength, QColor(0x00, 0x5A, 0xC8));
}

// Half as large again, and each letter apart from the next, on a field that grows over
// the skin around the word: a long word in large letters stays whole.
void MainWindow::showLargeLetters(bool large)
{
    QFont word = Fonts::liberationSans(large ? 26 : 16, true);
    QFont rule = Fonts::liberationSans(large ? 20 : 13, false);
    if (large) {
        word.setLetterSpacing(QFont::AbsoluteSpacing, 2.5 * Skin::scale());
        rule.setLetterSpacing(QFont::AbsoluteSpacing, 1.2 * Skin::scale());
    }
    LWyraz->setFont(word);
    LWyraz->setGeometry(Skin::scaled(large ? QRect(166, 150, 341, 40) : QRect(256, 161, 161, 21)));
    LWyraz->setAlignment(large ? Qt::AlignCenter : Qt::AlignHCenter | Qt::AlignTop);
    LWyraz->setStyleSheet(large ? QStringLiteral("color: #800000; background: #FFFDF6; border: 2px solid #E0A060; border-radius: 10px;")
                                : QStringLiteral("color: #800000"));
    LZasada->setFont(rule);
    LZasada->shrinkToFit(large ? 20 : 10); // a teacher's rule of wide letters keeps all of its text
    LZasada->setGeometry(Skin::scaled(large ? QRect(150, 374, 373, 70) : QRect(195, 378, 278, 32)));
    LZasada->setStyleSheet(large ? QStringLiteral("color: #004A44; background: #FFFFFF; border: 2px solid #3BB3AB; border-radius: 10px; padding: 0 4px;")
                                 : QStringLiteral("color: #004A44"));
    LZasada->setAlignment(large ? Qt::AlignCenter : Qt::AlignHCenter | Qt::AlignTop);
    LWyraz->setCaption(LWyraz->caption());
    LZasada->setCaption(LZasada->caption());
}

void MainWindow::showVerdict(const QByteArray &verdict)
{
    LOcena->setCaption(verdict);
}

void MainWindow::showRule(const QByteArray &rule)
{
    LZasada->setCaption(rule);
    // The large rule's own field shows only with a rule in it.
    LZasada->setVisible(!m_quiz.accommodations().largeLetters || !rule.isEmpty());
}

void MainWindow::showLook(Look look, const WordSet *set)
{
    const bool active = look == Look::Active;
    // Without the work bitmaps (freed when the window closed) the pictures stay.
    if (set && m_buttonsBitmap && m_nextBitmap) {
        *m_buttonsBitmap = ScreenPicture(active ? set->buttons : set->greyButtons);
        *m_nextBitmap = ScreenPicture(active ? "nastepnysz" : "nastepny");
        ImPrzyciski->setPicture(*m_buttonsBitmap);
        ImNastepny->setPicture(*m_nextBitmap);
    }
    if (set) {
        LButLeft->setAccessibleName(Cp1250::toUnicode(cp1250("Litera ")) + QString::fromUtf8(set->left[0]));
        LButRight->setAccessibleName(Cp1250::toUnicode(cp1250("Litera ")) + QString::fromUtf8(set->right[0]));
    }
    LNastepnyWyraz->setEnabled(!active);
    LButLeft->setEnabled(active);
    LButRight->setEnabled(active);
}

void MainWindow::showBanner(const WordSet *set)
{
    QImage banner(310, 50, QImage::Format_RGB888);
    banner.fill(Qt::white);
    if (set)
        banner = ScreenPicture(set->banner);
    ImNapisTop->setPicture(banner);
}

void MainWindow::showReviewBanner()
{
    ImNapisTop->setPicture(ScreenPicture("powtorka"));
}

void MainWindow::showDueCount(int count)
{
    LPowtorka->setCaption(count > 0 ? cp1250("Do powtórki: ") + QByteArray::number(count) : QByteArray());
}

void MainWindow::showStatistics(bool shown)
{
    PStatystyka->setVisible(shown);
}

void MainWindow::showGauge(Gauge gauge, int position)
{
    switch (gauge) {
    case Gauge::Time: ProgCzas->setPosition(position); break;
    case Gauge::Asked: ProgAll->setPosition(position); break;
    case Gauge::Correct: ProgOK->setPosition(position); break;
    case Gauge::Wrong: ProgNo->setPosition(position); break;
    }
}

void MainWindow::runCountdown(bool running)
{
    TCzas->setEnabled(running);
}

void MainWindow::setCountdownInterval(int milliseconds)
{
    TCzas->setInterval(milliseconds);
}

void MainWindow::playCue(const char *name)
{
    Sound::PlayCue(name);
}

void MainWindow::showGrade(const QByteArray &text)
{
    FOcena->LOcena->setCaption(text);
    FOcena->exec();
}
