#pragma once
// The button rows of a window. knopf makes one named push button and
// knopfInZeile places one in a row; TKnopfzeile is a row of action buttons
// under the user's rights: each button's click runs its action guarded (an
// error is reported, never thrown into Qt), and only while the right allows
// it. The rights module disables (1) or hides (2) named components when the
// window is set up; what it took away then stays refused, also when the
// window's own logic turns the button on later (Freigeben) or code runs the
// action (Ausloesen).
//
//   m_aktionen = new TKnopfzeile(this, zeile);
//   btn_Storno = m_aktionen->Knopf("btn_Storno", "Stornieren", [this] { Stornieren(); });
//   ...
//   m_aktionen->Freigeben(btn_Storno, !storniert);   // after loading a record
//
// The window bases of the kit note the rights of their rows when they are
// set up; a window of its own calls Rechte_Merken in its FormCreate. A
// button is taken for refused when it is disabled or hidden at that moment:
// a window that turns buttons off for its own reasons does so later (with
// Freigeben), not in its constructor.
#include <QBoxLayout>
#include <QHash>
#include <QObject>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <functional>

#include "platform/vcl/buttons.h"

namespace mv::vcl {
class Form;
}

namespace fensterbau {

// a named push button (placed by the caller)
inline QPushButton* knopf(QWidget* eltern, const QString& name, const QString& text, const QString& hinweis = QString())
{
    return mv::vcl::button(eltern, name, text, hinweis);
}

// a named push button at the end of the row
inline QPushButton* knopfInZeile(QWidget* eltern, QBoxLayout* zeile, const char* name, const QString& text,
                                 const QString& hinweis = QString())
{
    QPushButton* b = knopf(eltern, QLatin1String(name), text, hinweis);
    zeile->addWidget(b);
    return b;
}

} // namespace fensterbau

class TKnopfzeile : public QObject {
    Q_OBJECT
public:
    // the row's buttons are children of `eltern` (default: the window)
    TKnopfzeile(mv::vcl::Form* Fenster, QBoxLayout* Zeile, QWidget* Eltern = nullptr);

    // a button at the end of the row (before a closing stretch, if any)
    QPushButton* Knopf(const char* Name, const QString& Text, std::function<void()> Aktion,
                       const QString& Hinweis = QString());
    QBoxLayout* Zeile() const { return m_zeile; }

    // what the rights took away now stays refused (call it once the window
    // is set up: FormCreate)
    void Rechte_Merken();
    // the window turns a button on or off; a refused one stays off
    void Freigeben(QPushButton* Knopf, bool An);
    // the rights took the button away
    bool Verweigert(const QPushButton* Knopf) const { return m_verweigert.contains(Knopf); }
    // true when the user may run the button's action now (else the message
    // "Sie haben nicht die erforderliche Berechtigung !" was shown)
    bool Recht_Pruefen(QPushButton* Knopf);
    // runs the button's action as its click does
    void Ausloesen(QPushButton* Knopf);

private:
    mv::vcl::Form* m_fenster;
    QBoxLayout* m_zeile;
    QWidget* m_eltern;
    QHash<const QPushButton*, std::function<void()>> m_aktionen;
    QSet<const QPushButton*> m_verweigert;
};
