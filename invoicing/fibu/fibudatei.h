#pragma once
// A hand-over file of the accounting exports: Windows-1252 text, every line
// ended by CR LF, written line by line. Every step raises FibuDateiFehler
// with the system's message when it fails.
#include <QFile>
#include <QString>
#include <stdexcept>

namespace fibu {

class FibuDateiFehler : public std::runtime_error {
public:
    explicit FibuDateiFehler(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

class FibuDatei {
public:
    // empties or creates the file (path with "\" or "/") and opens it
    explicit FibuDatei(const QString& pfad);
    ~FibuDatei();
    FibuDatei(const FibuDatei&) = delete;
    FibuDatei& operator=(const FibuDatei&) = delete;

    void zeile(const QString& text);
    // text without line end (fixed records)
    void schreiben(const QString& text);
    void schliessen();

private:
    QFile m_datei;
};

} // namespace fibu
