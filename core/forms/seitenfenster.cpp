/*
 * Hosts several lists on the pages of one tab widget and passes this window's own life cycle on to
 * them. A subclass names the window and places its lists while constructing; m_seiten keeps them
 * in page order, and creation, closing and the search for the active page walk it. Closing takes
 * two passes: closeQuery lets a page refuse, and only then does doClose close the pages.
 */
#include "core/forms/seitenfenster.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/listenfenster.h"

using fensterbau::benannt;

TFSeitenfenster::TFSeitenfenster(QWidget* owner) : TFQuorForm_MV(owner)
{
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(900, 600);
    auto* haupt = new QVBoxLayout(this);
    Reiter = new QTabWidget(this);
    haupt->addWidget(Reiter, 1);
    auto* fuss = new QHBoxLayout;
    haupt->addLayout(fuss);
    auto* knoepfe = new QHBoxLayout;
    fuss->addLayout(knoepfe);
    fuss->addStretch(1);
    Fussknoepfe = new TKnopfzeile(this, knoepfe);
    // closing is no action under the rights
    btn_Schliessen = fensterbau::knopfInZeile(this, fuss, "btn_Schliessen", QStringLiteral("Schließen"));
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
}

TFSeitenfenster::~TFSeitenfenster() = default;

void TFSeitenfenster::Seiten_Einrichten(const QString& Klasse, const QString& Titel, const char* Name)
{
    // The object name drops the first letter of the class: "TFZeitmodelle" becomes "FZeitmodelle".
    setObjectName(Klasse.mid(1));
    setClassName(Klasse);
    setCaption(Titel);
    Reiter->setObjectName(QLatin1String(Name));
}

QWidget* TFSeitenfenster::Seite_Hinzufuegen(TFListenfenster* Liste, const char* Seitenname, const QString& Titel)
{
    auto* seite = benannt(new QWidget(Reiter), Seitenname);
    auto* v = new QVBoxLayout(seite);
    v->setContentsMargins(0, 0, 0, 0);
    Liste->setFormStyle(mv::vcl::FormStyle::Normal);
    Liste->embedAsPartOf(this, seite);
    v->addWidget(Liste);
    Reiter->addTab(seite, Titel);
    // the tab holds the title; this window's footer closes
    Liste->ip_Kopf->hide();
    Liste->ip_Kopf->setObjectName(QString());
    Liste->btn_Schliessen->hide();
    // The hidden button still exists; without a name, a search for btn_Schliessen cannot land on
    // it instead of the footer's.
    Liste->btn_Schliessen->setObjectName(QString());
    m_seiten << Liste;
    return seite;
}

int TFSeitenfenster::Seite() const
{
    return Reiter->currentIndex();
}

void TFSeitenfenster::Seite_Zeigen(int Seite)
{
    // An index out of range is ignored and the current page stays.
    if (Seite >= 0 && Seite < Reiter->count())
        Reiter->setCurrentIndex(Seite);
}

TFListenfenster* TFSeitenfenster::Aktive_Seite() const
{
    // isAncestorOf is false for the widget itself, so focus on the list itself or in the footer
    // falls through to the page shown.
    if (QWidget* fokus = focusWidget())
        for (TFListenfenster* s : m_seiten)
            if (s->isAncestorOf(fokus))
                return s;
    for (TFListenfenster* s : m_seiten)
        if (Reiter->currentWidget() && Reiter->currentWidget()->isAncestorOf(s))
            return s;
    return nullptr;
}

void TFSeitenfenster::FormCreate()
{
    Fussknoepfe->Rechte_Merken();
    // this window's set-up covered the pages' components; now their own
    // create handlers
    for (TFListenfenster* s : std::as_const(m_seiten))
        s->afterConstruction();
}

bool TFSeitenfenster::closeQuery()
{
    // The first refusal ends the round: later pages are not asked and the window stays open.
    for (TFListenfenster* s : std::as_const(m_seiten))
        if (!s->closeQuery())
            return false;
    return TFQuorForm_MV::closeQuery();
}

void TFSeitenfenster::doClose(mv::vcl::CloseAction& action)
{
    TFQuorForm_MV::doClose(action);
    // With None the window stays open, so its pages must stay usable too.
    if (action == mv::vcl::CloseAction::None)
        return;
    // the pages close with the window: their rows and transactions end
    for (TFListenfenster* s : std::as_const(m_seiten)) {
        // Each page gets an action of its own, so its answer cannot change the window's.
        mv::vcl::CloseAction seite = mv::vcl::CloseAction::Hide;
        s->doClose(seite);
    }
}

void TFSeitenfenster::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (TFListenfenster* s = Aktive_Seite()) {
        s->keyPreviewDown(args);
        if (args.consumed())
            return;
    }
    TFQuorForm_MV::keyDown(args);
}
