#pragma once
// The pages of a wizard of the Tarv data entry: one question per page of a
// stacked widget, only the current page shown. Each page has its content
// and a row of buttons; a button answers to its key (F4, F5, F7, F8, F12,
// Esc) while its page is shown and it is enabled.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

class TAssistentenSeiten {
public:
    // the pages, named and headed by their titles, in a stacked widget of
    // that object name inside `Form`
    TAssistentenSeiten(QWidget* Form, const char* Name, const QStringList& Titel);

    QStackedWidget* Stapel() const { return m_stapel; }
    int Aktuell() const;
    void Zeigen(int Seite);
    QWidget* Seite(int Seite) const;
    // the layout of a page's content (above its buttons)
    QVBoxLayout* Inhalt(int Seite) const;
    // a button of a page's row, pressed by `Taste`
    QPushButton* Knopf(int Seite, const char* Name, const QString& Text, int Taste);
    // A key pressed: the current page's button for it is clicked when it is
    // enabled; Esc on a page without a cancel button runs `Beenden` (the
    // wizard ends cancelled). True when the key was taken.
    bool Taste(int Taste, const std::function<void()>& Beenden);
    // A scan's start character (one of `Startzeichen`) typed while the
    // read-only field `Feld` waits for a scan: the field made editable,
    // emptied and focused for the scan. True when it was.
    static bool Scan_Oeffnen(QLineEdit* Feld, const QString& Zeichen, const QString& Startzeichen);

private:
    QStackedWidget* m_stapel;
    QHash<int, QHash<int, QPushButton*>> m_tasten;
};
