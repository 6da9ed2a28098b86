#pragma once
// INI files as the program reads and writes them: sections and keys without
// regard to case, the caller's default for a missing file, section or key,
// Windows-1252 text, CR LF line ends when written.
//
// IniFile works on the file itself: every read sees the file as it is now
// (it is read again when it has changed), every write changes the file at
// once, in one step, keeping comments and order, under a lock held across
// processes ("<file>.lock", see FileLock), so that programs writing one file
// at the same time lose none of each other's keys. Values are read like the
// Windows profile functions do: blanks around them removed, and one pair of
// enclosing quotes ("…" or '…') removed.
//
// MemIniFile keeps the text in memory (filter texts, mapping files read
// once): it starts empty, from a text or from a file, and writes its file
// only on updateFile(). Values keep enclosing quotes.
//
// Both take paths with "\" or "/", in any case (see localPath).
#include "platform/win/inidocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mv::win {

class IniFileBase {
public:
    virtual ~IniFileBase() = default;

    // The local path of the file; empty for a MemIniFile without file.
    QString fileName() const { return m_fileName; }

    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    // Decimal, "$1F" or "0x1F"; the fallback for an empty or unreadable value
    // or one beyond 32 bits.
    int readInteger(const QString& section, const QString& key, int fallback) const;
    // An integer other than 0 is true ("1"/"0" as written by writeBool);
    // an unreadable value gives the fallback.
    bool readBool(const QString& section, const QString& key, bool fallback) const;
    // Decimal comma or point; the fallback when unreadable.
    double readFloat(const QString& section, const QString& key, double fallback) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    // As floatToStr writes it (decimal comma).
    void writeFloat(const QString& section, const QString& key, double value);

    QStringList sections() const;
    QStringList sectionKeys(const QString& section) const;
    // "key=value" per key of the section
    QStringList sectionValues(const QString& section) const;
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;

    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

protected:
    explicit IniFileBase(QString fileName) : m_fileName(std::move(fileName)) {}

    // the document as it stands for reading
    virtual const IniDocument& document() const = 0;
    // applies one change and stores it
    virtual void change(const std::function<void(IniDocument&)>& edit) = 0;
    virtual bool stripsQuotes() const = 0;

    // Windows-1252, or UTF-8 when the file starts with its byte order mark
    static QString decode(const QByteArray& bytes, bool* utf8);
    static QByteArray encode(const QString& text, bool utf8);
    // reads the file; a missing file is an empty text; raises Error when the
    // file exists but cannot be read
    static QString readFile(const QString& path, bool* utf8);

    QString m_fileName;
};

class IniFile : public IniFileBase {
public:
    explicit IniFile(const QString& path);

protected:
    const IniDocument& document() const override;
    void change(const std::function<void(IniDocument&)>& edit) override;
    bool stripsQuotes() const override { return true; }

private:
    void load() const;

    mutable IniDocument m_doc;
    mutable QByteArray m_stamp;
    mutable bool m_loaded = false;
    mutable bool m_utf8 = false;
};

class MemIniFile : public IniFileBase {
public:
    // empty, without a file
    MemIniFile();
    // the content of the file; a missing file gives an empty text
    explicit MemIniFile(const QString& path);

    // replaces the content (lines separated by CR LF, LF or CR)
    void setText(const QString& text);
    void setLines(const QStringList& lines);
    QString text() const;
    QStringList lines() const;
    void clear();

    // Writes the content to the file (Windows-1252, CR LF); raises Error when
    // it cannot be written or there is no file.
    void updateFile();
    // Another file; with reload its content replaces the text.
    void rename(const QString& path, bool reload);

protected:
    const IniDocument& document() const override { return m_doc; }
    void change(const std::function<void(IniDocument&)>& edit) override { edit(m_doc); }
    bool stripsQuotes() const override { return false; }

private:
    IniDocument m_doc;
    bool m_utf8 = false;
};

} // namespace mv::win
