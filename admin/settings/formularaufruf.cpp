/*
 * Opens windows of other subsystems by class name. New forms come from _Formular_Erzeugen, which
 * reports an unknown class itself, so its callers just give up on nullptr. The article list is
 * kept for reuse, while the other forms are freed after use.
 */
#include "admin/settings/formularaufruf.h"

#include <QWidget>

#include "core/launcher/formularregister.h"
#include "core/services/dateihilfen.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

namespace {

// An empty function, the initial state, means that the real folder dialog is used.
TOrdnerwahl& ordnerwahl()
{
    static TOrdnerwahl w;
    return w;
}

} // namespace

mv::vcl::Form* _Formular_Erzeugen(const QString& Klasse, QWidget* Owner)
{
    if (!Formularregister().vorhanden(Klasse)) {
        _Nicht_Enthalten_Melden(Klasse);
        return nullptr;
    }
    return Formularregister().erzeugen(Klasse, Owner);
}

bool _Artikelliste_Auswahl(const QString& Artikeltypen, QString& ArtikelNr)
{
    const QString klasse = QStringLiteral("TFArtListe");
    mv::vcl::Form* liste = Formularregister().letzteInstanz(klasse);
    if (!liste)
        liste = _Formular_Erzeugen(klasse, _Hauptfenster());
    if (!liste)
        return false;
    // Set on each call, since the reused list may still hold an earlier caller's filter.
    if (QWidget* filter = liste->findChild<QWidget*>(QStringLiteral("cblArtikeltyp")))
        filter->setProperty("text", Artikeltypen);
    const TAuswahl a = _Auswahl_Modal(liste, false);
    // A pick with a blank number counts as no pick; ArtikelNr is written only on success.
    if (!a.Gewaehlt || a.Nummer.trimmed().isEmpty())
        return false;
    ArtikelNr = a.Nummer.trimmed();
    return true;
}

bool _Liste_Modal(const QString& Klasse, QWidget* Owner, const std::function<void(mv::vcl::Form&)>& vorher)
{
    mv::vcl::Form* f = _Formular_Erzeugen(Klasse, Owner);
    if (!f)
        return false;
    if (vorher)
        vorher(*f);
    f->showModal();
    f->free();
    return true;
}

QStringList _Komponenten_Namen(const QString& Klasse, const QStringList& Arten)
{
    // Without an owner nothing else disposes of the form, hence the free() below.
    mv::vcl::Form* f = _Formular_Erzeugen(Klasse, nullptr);
    if (!f)
        return {};
    QStringList namen;
    for (const mv::vcl::ComponentInfo& c : f->components()) {
        if (Arten.contains(c.className) && !c.name.isEmpty())
            namen << c.name;
    }
    f->free();
    return namen;
}

void _Ordnerwahl_Setzen(TOrdnerwahl Wahl)
{
    ordnerwahl() = std::move(Wahl);
}

bool _Verzeichnis_Waehlen(const QString& Titel, QString& Pfad)
{
    if (ordnerwahl())
        return ordnerwahl()(Titel, Pfad);
    return _Verzeichnis_Auswaehlen(Titel, QString(), Pfad, false, false, true);
}
