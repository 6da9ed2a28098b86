#pragma once
// The invoicing pickers' hand-over, typed: each call opens its picker by
// name (core/forms/auswahl.h: a class that is not registered is reported)
// and gives the rows the user ticked and took over; none when the
// picker was cancelled.
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QVariantMap>

#include "core/forms/auswahl.h"
#include "core/forms/auswahl.h"
#include "core/launcher/formularregister.h"
#include "invoicing/daten/datarechnung.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

// An invoice position ticked in "TFRechpos" (RECHPOS)
struct TRechposGewaehlt {
    int Nummer = 0;   // RECHPOS.NUMMER
    int RechNr = 0;
    int RechPos = 0;

    static TRechposGewaehlt ausZeile(const QVariantMap& z)
    {
        return {z.value(QStringLiteral("NUMMER")).toInt(), z.value(QStringLiteral("RECHNR")).toInt(),
                z.value(QStringLiteral("RECHPOS")).toInt()};
    }
};

// the uncharged order positions ticked in "TFAufPosRech", its first search
// filtered on the customer
inline QList<TAuftragsZeile> _Auftragspositionen_Waehlen(const QString& KundenNr)
{
    return _Auswahl_Zeigen<TAuftragsZeile>(QStringLiteral("TFAufPosRech"), [&](mv::vcl::Form& f) {
        _Modul_Aufrufen(&f, "_Filter_Setzen", Q_ARG(QString, QString()), Q_ARG(QString, KundenNr.trimmed()));
    });
}

// the positions ticked in "TFRechpos" of the invoice (-1: of every invoice
// not cancelled)
inline QList<TRechposGewaehlt> _Rechnungspositionen_Waehlen(int RechNr)
{
    return _Auswahl_Zeigen<TRechposGewaehlt>(QStringLiteral("TFRechpos"), [&](mv::vcl::Form& f) {
        _Modul_Aufrufen(&f, "_Set_RechNr", Q_ARG(int, RechNr));
    });
}

// the uncharged price articles of the invoice's orders ticked in
// "TFPreisArtikelAuftrag"; the picker shows only when there are any (and
// stays silent where the area is not there)
inline QList<TPreisartikelZeile> _Preisartikel_Waehlen(int RechNr)
{
    QList<TPreisartikelZeile> l;
    const QString klasse = QStringLiteral("TFPreisArtikelAuftrag");
    if (!Formularregister().vorhanden(klasse))
        return l;
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr);
    if (!f)
        return l;
    int n = 0;
    QVariantList zeilen;
    if (_Modul_Aufrufen(f, "_Set_RechNr", Q_RETURN_ARG(int, n), Q_ARG(int, RechNr)) && n > 0
        && f->showModal() == mv::vcl::mrOk)
        if (auto* picker = dynamic_cast<IAuswahlFenster*>(f))
            zeilen = picker->Auswahl_Zeilen();
    f->free();
    for (const QVariant& z : zeilen)
        l << TPreisartikelZeile::ausZeile(z.toMap());
    return l;
}
