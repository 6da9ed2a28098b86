/*
 * Declares the door through which other areas create, count, look up and show quality reports. The
 * creating, finding and writing routines hand back a TErgebnis, so the caller decides how a
 * failure is shown.
 */
#pragma once
// Quality's side of IQualitaetsberichte: the program-wide services of the
// quality reports (T_dataQS) and of the first article inspection reports
// (T_dataErstmusterpruefbericht); the overview of a position's reports.
#include "core/schnittstellen/qualitaetsberichte.h"

class TQualitaetsberichte : public IQualitaetsberichte {
public:
    TErgebnis<int> Meldung_Neu(int Art, const QString& LiefNr, const QString& KundenNr, const QString& MaterialNr,
                    const QString& ArtikelNr, const QString& BestNr, const QString& AuftragNr) override;
    // Here the position comes before the order number, while the purchase variant below takes the
    // number first: 3, 500 is position 3 of order 500.
    TErgebnis<int> Meldung_Neu_Auftragsposition(int Art, const QString& KundenNr, int AufPos, int AuftragNr,
                                     const QString& ArtikelNr, const QString& PreisArt) override;
    TErgebnis<int> Meldung_Neu_Bestellposition(int Art, int LiefNr, int BestNr, int BestPos, const QString& TeileNr,
                                    const QString& Kennzeichen) override;
    void Berichte_Der_Position_Zeigen(int Art, int BelegNr, int BelegPos) override;
    // A position without a report gives 0 as a successful result, not an error.
    TErgebnis<int> Meldung_Satznummer(int Art, const QString& BelegNr, const QString& BelegPos) override;
    int Erstmusterberichte_Anzahl(int AuftragNr, int AuftragPos) override;
    TErgebnis<> Erstmusterberichte_Lieferschein_Setzen(const QString& Nummernliste, int LieferscheinNr,
                                                int LieferscheinPos) override;
    void Erstmusterbericht_Neu(const TErstmusterVorbelegung* Werte, QWidget* Owner) override;
};
