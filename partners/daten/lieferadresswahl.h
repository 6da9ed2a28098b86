#pragma once
// A delivery address picked from the list of all delivery addresses
// ("TFGlobaleLieferAdressenListe"): the picker hands its row back and the
// caller reads it as this type (see core/forms/auswahl.h).
#include <QString>
#include <QVariantMap>

struct TLieferadresseGewaehlt {
    int Nummer = 0;
    QString KundenNr;
    QString Anrede;
    QString Name;
    QString Bezeichnung;
    QString Strasse;
    QString Plz;
    QString Ort;
    QString Land;

    static TLieferadresseGewaehlt ausZeile(const QVariantMap& z)
    {
        const auto text = [&z](const char* feld) { return z.value(QLatin1String(feld)).toString(); };
        return {z.value(QStringLiteral("NUMMER")).toInt(), text("KUNDENNR"), text("ANREDE"), text("NAME"),
                text("BEZEICHNUNG"), text("STRASSE"), text("PLZ"), text("ORT"), text("LAND")};
    }
};
