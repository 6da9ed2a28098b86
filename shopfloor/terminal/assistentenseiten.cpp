/*
 * Builds wizard pages in a stacked widget and routes key presses to the buttons of the page on
 * show. The constructor lays out one page per title, Inhalt and Knopf later find a page's two
 * layouts by object name, and Knopf records each button under page and key for Taste to look up.
 */
#include "shopfloor/terminal/assistentenseiten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"

namespace {

// the parts of a page: its content above, the stretch, its buttons below
constexpr const char* kInhalt = "_inhalt";
constexpr const char* kKnoepfe = "_knoepfe";

} // namespace

// A page's index is the position of its title in the list, so the first title is page 0; the other
// methods expect these indexes.
TAssistentenSeiten::TAssistentenSeiten(QWidget* Form, const char* Name, const QStringList& Titel)
    : m_stapel(fensterbau::benannt(new QStackedWidget(Form), Name))
{
    for (const QString& t : Titel) {
        auto* w = new QWidget(m_stapel);
        w->setObjectName(t);
        auto* l = new QVBoxLayout(w);
        l->addWidget(new QLabel(t, w));
        auto* inhalt = new QVBoxLayout;
        inhalt->setObjectName(QLatin1String(kInhalt));
        l->addLayout(inhalt);
        l->addStretch(1);
        auto* knoepfe = new QHBoxLayout;
        knoepfe->setObjectName(QLatin1String(kKnoepfe));
        l->addLayout(knoepfe);
        m_stapel->addWidget(w);
    }
}

int TAssistentenSeiten::Aktuell() const
{
    return m_stapel->currentIndex();
}

void TAssistentenSeiten::Zeigen(int Seite)
{
    m_stapel->setCurrentIndex(Seite);
}

QWidget* TAssistentenSeiten::Seite(int Seite) const
{
    return m_stapel->widget(Seite);
}

QVBoxLayout* TAssistentenSeiten::Inhalt(int Seite) const
{
    return m_stapel->widget(Seite)->findChild<QVBoxLayout*>(QLatin1String(kInhalt));
}

QPushButton* TAssistentenSeiten::Knopf(int Seite, const char* Name, const QString& Text, int Taste)
{
    QWidget* w = m_stapel->widget(Seite);
    auto* b = fensterbau::knopf(w, QLatin1String(Name), Text);
    w->findChild<QHBoxLayout*>(QLatin1String(kKnoepfe))->addWidget(b);
    // A second button for the same key on one page takes over the key, though both stay visible in
    // the row.
    m_tasten[Seite].insert(Taste, b);
    return b;
}

bool TAssistentenSeiten::Taste(int Taste, const std::function<void()>& Beenden)
{
    // An unknown page or key yields null here. A disabled button still uses up its key, so Esc
    // does not run Beenden while a cancel button is merely disabled.
    if (QPushButton* b = m_tasten.value(Aktuell()).value(Taste)) {
        if (b->isEnabled())
            b->click();
        return true;
    }
    if (Taste != Qt::Key_Escape)
        return false;
    Beenden();
    return true;
}

bool TAssistentenSeiten::Scan_Oeffnen(QLineEdit* Feld, const QString& Zeichen, const QString& Startzeichen)
{
    // The empty check is needed because contains() is true for an empty string.
    if (!Feld->isReadOnly() || Zeichen.isEmpty() || !Startzeichen.contains(Zeichen))
        return false;
    Feld->setReadOnly(false);
    Feld->clear();
    Feld->setFocus();
    return true;
}
