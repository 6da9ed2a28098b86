#pragma once
// The statements and row rules of the order evaluations: quantity contracts
// with their call-offs (TFAuswertungMK), delivery-schedule orders with their
// coverage (TFLieferplanauf_Uebersicht, TFLieferplanauf_Deckung) and the
// change log of order positions (TFAufPos_AuswertungAenderungen). Every
// typed or chosen value is bound as a parameter.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace auftragsauswertung {

struct Abfrage {
    QString Sql;
    QVariantMap Werte;
};

// a quantity read back as a whole number: one with a fraction counts as 0
qint64 Ganzzahl(double Wert);

// --- quantity contracts --------------------------------------------------------------------
namespace mk {

// the entries of the status list
const QStringList& Statuseintraege();
constexpr int Status_Alle = 0;
constexpr int Status_NichtErfuellt = 1;
constexpr int Status_Erfuellt = 2;

struct Filter {
    QDate LaufzeitVonVon, LaufzeitVonBis;
    QDate LaufzeitBisVon, LaufzeitBisBis;
    QString KundenNr;
    QString ArtikelNr;
    int Status = Status_NichtErfuellt;
};

// the sort entries (caption, column)
const QList<QPair<QString, QString>>& Sortierung_Liste();
QString Sortierung(const QStringList& Aktive);

// the contract positions with their called-off quantity (call-off lines
// naming them) and degree of fulfilment (called off ÷ ordered × 100 when
// both, as whole numbers, are not 0; else from the delivered quantity, -1
// for an ordered quantity 0), kept by the status: not fulfilled while less
// is called off than ordered
Abfrage Vertraege(const Filter& F, const QString& Sortierung);
// the called-off quantity of a contract position (:AUFTRAGNR, :AUFTRAGPOS)
QString Abrufmenge_Sql();
// the call-offs of a contract position (:Auftragsnummer, :Auftragsposition, :Artikelnummer)
QString Abrufe_Sql();

} // namespace mk

// --- delivery-schedule orders --------------------------------------------------------------
namespace lieferplan {

enum class Status { Keiner, Rot, Gelb, Gruen };
// open := ordered − delivered − covered (whole numbers): green when nothing
// is open, red when open and uncovered, yellow when open and partly covered
Status Deckungsstatus(double Bestellmenge, double Liefermenge, double Deckungsmenge);

// the open positions of all delivery-schedule orders with their coverage
QString Uebersicht_Sql();
// the open positions of schedule and stock orders of one article
// (:CARTIKELNR), with coverage and production progress
QString Deckung_Sql();

} // namespace lieferplan

// --- changes of order positions ------------------------------------------------------------
namespace aenderungen {

struct Filter {
    QString AuftragNr;
    QString AuftragPos;
    QDate Von, Bis;
    QString KundenNr;
};

struct Sortiereintrag {
    QString Text;
    QString Spalte;
    bool Gewaehlt = false;
};
QList<Sortiereintrag> Sortierung_Liste();
// "order by …" of the ticked entries in list order; the first is ticked
// when none is; "Auftrag" also orders the positions
QString Sortierung(QList<Sortiereintrag>& Eintraege, bool Absteigend);

Abfrage Aenderungen(const Filter& F, const QString& Sortierung);

// a date cell: its first ten characters, "<Kein Termin>" when empty
QString Terminanzeige(const QString& Text);

} // namespace aenderungen

} // namespace auftragsauswertung
