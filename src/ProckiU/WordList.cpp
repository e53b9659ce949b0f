#include "WordList.h"

#include "Errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TWordList Words;
QString BaseDir;
int WordSet = 0;

namespace {

constexpr int LineBytesUsed = 20;
constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char EndOfData = 0x1A;

DrawClock &drawClock()
{
    static DrawClock replaced;
    return replaced;
}

// Reads a word file through a fixed buffer, so a huge file costs time, not memory.
class WordFileReader
{
public:
    explicit WordFileReader(const QString &path)
    {
        // Non-blocking, so that a named pipe cannot hold the program up before it is refused.
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            const int error = errno;
            // No folder to hold the file: missing, or a file in its place.
            const bool folderMissing =
                (error == ENOENT || error == ENOTDIR) && !QFileInfo(path).absoluteDir().exists();
            throw InOutError(error, folderMissing);
        }
        struct stat status {};
        if (::fstat(m_fd, &status) != 0) {
            const int error = errno;
            ::close(m_fd);
            throw InOutError(error);
        }
        // A word list must be a regular file: a folder, a pipe or a device is refused.
        if (!S_ISREG(status.st_mode)) {
            ::close(m_fd);
            throw InOutError(EACCES);
        }
    }
    ~WordFileReader() { ::close(m_fd); }
    WordFileReader(const WordFileReader &) = delete;
    WordFileReader &operator=(const WordFileReader &) = delete;

    bool atEnd() { return peek() < 0 || peek() == EndOfData; }

    // The next line's first 20 bytes; the rest of it and its line end are skipped.
    QByteArray readLine()
    {
        QByteArray line;
        for (;;) {
            const int byte = peek();
            if (byte < 0 || byte == EndOfData)
                return line;
            ++m_pos;
            if (byte == CR) {
                if (peek() == LF)
                    ++m_pos;
                return line;
            }
            if (line.size() < LineBytesUsed)
                line.append(static_cast<char>(byte));
        }
    }

private:
    // The next byte without taking it, or −1 at the physical end of the file.
    int peek()
    {
        if (m_pos == m_size) {
            ssize_t got;
            do {
                got = ::read(m_fd, m_buffer, sizeof m_buffer);
            } while (got < 0 && errno == EINTR);
            if (got < 0)
                throw InOutError(errno);
            m_size = got;
            m_pos = 0;
            if (got == 0)
                return -1;
        }
        return static_cast<unsigned char>(m_buffer[m_pos]);
    }

    int m_fd = -1;
    char m_buffer[64 * 1024];
    ssize_t m_size = 0;
    ssize_t m_pos = 0;
};

} // namespace

void TakeField(QByteArray &line, Field &field)
{
    qsizetype pos = 0;
    while (pos < line.size() && line[pos] == '*')
        ++pos;
    const qsizetype start = pos;
    while (pos < line.size() && line[pos] != '*')
        ++pos;
    const auto length = static_cast<std::uint8_t>(std::min<qsizetype>(pos - start, sizeof field.bytes));
    std::memcpy(field.bytes, line.constData() + start, length);
    field.length = length;
    line.remove(0, pos);
}

void ReadWordFile(const QString &path, TWordList &list)
{
    WordFileReader file(path);
    // Count is one byte: lines after the 255th are not read.
    for (int i = 1; i <= TWordList::MaxCount && !file.atEnd(); ++i) {
        QByteArray line = file.readLine();
        TWordEntry &entry = list[i];
        TakeField(line, entry.Before);
        TakeField(line, entry.After);
        TakeField(line, entry.Missing);
        list.Count = static_cast<std::uint8_t>(i);
    }
}

QString WordSetPath(int wordSet)
{
    switch (wordSet) {
    case 1: return BaseDir + QStringLiteral("/Dane/WyrazyU.Txt");
    case 2: return BaseDir + QStringLiteral("/Dane/WyrazyH.Txt");
    case 3: return BaseDir + QStringLiteral("/Dane/WyrazyRZ.Txt");
    default: return {};
    }
}

void LoadWordSet()
{
    const QString path = WordSetPath(WordSet);
    if (!path.isEmpty())
        ReadWordFile(path, Words);
}

int DrawWordIndex(const TWordList &list)
{
    // Only lists of three or more entries follow the rule; the two shorter ones
    // still answer an entry that exists.
    if (list.Count == 0)
        return 0;
    if (list.Count < 3)
        return 1;
    const QTime now = drawClock() ? drawClock()() : QDateTime::currentDateTimeUtc().time();
    std::uint32_t seed = ((now.hour() * 60 + now.minute()) * 60 + now.second()) * 1000 + now.msec();
    seed = seed * 134775813u + 1u;
    const std::uint64_t range = list.Count - 2;
    return static_cast<int>((range * seed) >> 32) + 1;
}

void SetDrawClock(DrawClock clock)
{
    drawClock() = std::move(clock);
}

const TWordEntry &WordAt(int index)
{
    static const TWordEntry none;
    return index >= 1 && index <= TWordList::SlotCount ? Words[index] : none;
}

QByteArray MaskedWord(int index)
{
    const TWordEntry &entry = WordAt(index);
    return entry.Before.text() + '_' + entry.After.text();
}

QByteArray FullWord(int index)
{
    const TWordEntry &entry = WordAt(index);
    return entry.Before.text() + entry.Missing.text() + entry.After.text();
}
