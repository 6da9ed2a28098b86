/*
 * Declares the class behind ILagerbuchung that books stock movements and answers questions about a
 * part, which callers name by its kind and number. It has no fields, so nothing is remembered
 * between calls.
 */
#pragma once
// Stock's side of ILagerbuchung: the program-wide stock service T_dataLager
// books and counts.
#include "core/schnittstellen/lagerbuchung.h"

class TLagerbuchungen : public ILagerbuchung {
public:
    // Both booking methods work with a transaction the caller passes in, whereas the queries below
    // take none.
    TErgebnis<int> Buchen(mv::db::Transaction* Transaktion, const TLagerbewegung& Bewegung) override;
    TErgebnis<int> Buchen_In_Transaktion(mv::db::Transaction* Transaktion, const TLagerbewegung& Bewegung) override;
    TErgebnis<int> LagerortNr(const QString& TeileArt, const QString& TeileNr) override;
    TErgebnis<double> Bestand_Gesamt(const QString& TeileArt, const QString& TeileNr) override;
    TErgebnis<double> Reserviert(const QString& TeileArt, const QString& TeileNr) override;
    TErgebnis<double> Bestellt(const QString& TeileArt, const QString& TeileNr) override;
    bool Lagerort_Existiert(int LagerortNr) override;
    TErgebnis<> Stammlagerort_Setzen(const QString& TeileArt, const QString& TeileNr, int LagerortNr) override;
    TErgebnis<bool> Inventur_Anzeigen(mv::comp::TwowDBGrid& Grid, const QString& ArtikelNr) override;
};
