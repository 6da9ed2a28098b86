#pragma once
// The availability of an article and of every part of its structure for a
// quantity, read from ART_GET_VERFUEGBARKEIT, with the colours of the
// availability window.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

namespace mv::db {
class Transaction;
}

struct TVerfuegbarkeitZeile {
    QString TeileNr;
    QString TeileArt;
    int Ebene = 0;
    double MengeEinzel = 0;
    double MengeGesamt = 0;
    QString Bezeichnung;
    QString OberteilNr;  // empty for the article itself
    double Lagerbestand = 0;
    double Reservierbestand = 0;
    double Bestellbestand = 0;
    double Fertigungsbestand = 0;
    double Anforderungsumme = 0;
    double Mindestbestand = 0;
    QString MindestbestandVerwendbar;
    double Verfuegbar = 0;
    int NummerTeileart = -1;  // image of the kind, -1: none
};

struct TVerfuegbarkeitFarben {
    QColor TeileArt, TeileArtSchrift, Verfuegbar;
};

namespace verfuegbarkeit {

// "B" 1, "E" 2, "K" 3, "M" 4, "T" 5, "P" 6, "D" 7, otherwise -1
int nummerTeileart(const QString& TeileArt);
// the rows of the article's structure; an invalid date counts everything open
QList<TVerfuegbarkeitZeile> laden(mv::db::Transaction* t, const QString& ArtikelNr, double Menge,
                                  const QString& TeileArt, const QDate& Termin);
// red when nothing is available, green when the whole need is, else yellow
TVerfuegbarkeitFarben farben(const TVerfuegbarkeitZeile& z);
// the article's designation (plain text) and kind; false when unknown
bool artikel(mv::db::Transaction* t, const QString& ArtikelNr, QString& Bezeichnung, QString& Typ);
// a quantity as typed ("12,5"); false when it is no number
bool menge(const QString& Text, double& Wert);

} // namespace verfuegbarkeit
