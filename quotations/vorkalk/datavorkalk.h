#pragma once
// T_dataVorkalk: the program-wide service of pre-calculation articles (VK
// articles). It creates, numbers, checks, copies and deletes VK articles
// with their parts list (VKSTUECK), work plan (VKARBEIT), cost lines
// (VKARTIKELKOSTEN) and scale prices (VKARTIKELPREISE), fills a new one from
// the article master, and prices it: the sums of the cost lines, the
// surcharges, the calculated price KALKPREIS, the values of the operations
// and the material cost of a single part.
//
// Each routine runs in one of the module's own transactions on the main
// connection and commits its work; failures are reported with the
// routine's label and handed back as the failure value. Values from
// outside are always bound as parameters. One program-wide instance
// (_dataVorkalk), main thread only; the enquiry form hands its customer and
// enquiry over in the public fields.
#include <QList>
#include <QObject>
#include <functional>
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"
#include "core/data/typen.h"

namespace mv::db {
class Transaction;
}
namespace mv::comp {
class TwowCustomDBGrid;
}

// A new VK article: whether it was made (false: the number was taken or
// empty) and the default cost lines that failed after it.
struct TVkArtikelErzeugt {
    bool Erzeugt = false;
    QList<TErgebnis<>> Kostenfehler;
};

class T_dataVorkalk : public QObject {
    Q_OBJECT
public:
    explicit T_dataVorkalk(QObject* owner = nullptr);
    ~T_dataVorkalk() override;

    // --- hand-over from the enquiry form -----------------------------------------
    QString Vk_KundenNr;       // ARTKUNDE of the next VK article created
    int Vk_AnfrageNr = 0;
    int Vk_AnfragePos = 0;
    QString Vk_KundAnfrageNr;
    QString Vk_ProjektNr;
    int Vk_Erzeugt = 0;        // 1 after a creation or copy; the enquiry form clears it

    // --- creating and numbering ------------------------------------------------------
    // ARTIKELNR_PRAEFIX + the next number of GEN_VKARTIKELNR + ARTIKELNR_SUFFIX;
    // Fehler on an error
    TErgebnis<QString> _Gen_VkArtikelNr();
    // A new VK article through VKARTIKEL_ERZEUGEN with its default cost lines;
    // group -1 takes SYSTEM.VORKALK_VORGABE_WARENGRUPPE when that is above 0.
    // False when the number is taken or empty (nothing to tell); Fehler on
    // an error.
    // The answer names whether the article was made and the default cost
    // lines that failed after it (the article stands; the window shows them).
    TErgebnis<TVkArtikelErzeugt> _VkArtikel_Erzeugen(const QString& ArtikelNr, const QString& Bezeichnung, int MehNr,
                                                     TVorgangZielBelegData& Vorgang, const QString& Typ,
                                                     int Artikelgruppe);
    TErgebnis<TVkArtikelErzeugt> _VkArtikel_Erzeugen(const QString& ArtikelNr, const QString& Bezeichnung, int MehNr,
                                                     const QString& Typ, int Artikelgruppe);
    // one cost line per KALKULATIONSWERTE row with ERFORDERLICH "J"; the
    // answers of the lines that failed (a failed read of the rows as
    // "Problem beim Erzeugen der Vorgabe-Artikelkosten."), empty when all
    // stand
    QList<TErgebnis<>> _Vorgabe_Artikelkosten_Erzeugen(const QString& ArtikelNr);
    // one cost line; on an error the answer "Fehler beim Erzeugen von
    // Artikelkosten" with the database's text (inside a running copy the
    // error goes on to it)
    TErgebnis<> _Artikelkosten_Anlegen(const QString& ArtikelNr, const QString& Kostenbezeichnung, const QString& Kostenart,
                                double Wert, const QString& Erforderlich, int PlusMinus, int Einheit, int Bezug,
                                const QString& Editierbar, const QString& Standardkosten,
                                const QString& AnzeigeImAngebot, const QString& ZusatzArtikelNr);
    // record numbers (the table's NEXTNUMMER procedure); errors reach the caller
    Q_INVOKABLE int _VkArbeit_NextNummer();
    Q_INVOKABLE int _VkStueck_NextNummer();
    Q_INVOKABLE int _VkArtikelkosten_NextNummer();
    Q_INVOKABLE int _VkArtikelPreise_NextNummer();
    Q_INVOKABLE int _Preise_NextNummer();
    Q_INVOKABLE int _Preise_Ek_NextNummer();

    // --- reading -------------------------------------------------------------------------
    // the upper-cased number exists
    Q_INVOKABLE bool _VkArtikel_Existiert(const QString& ArtikelNr);
    // "Der Vorkalkulationsartikel mit der Artikelnummer … konnte nicht
    // ermittelt werden."
    static QString _Meldung_VkArtikel_Fehlt(const QString& ArtikelNr);
    // the number exists as given (not upper-cased), no message
    Q_INVOKABLE bool _VkArtikelNr_Vorhanden(const QString& ArtikelNr);
    Q_INVOKABLE QString _VkArtikel_Get_Bezeichnung(const QString& ArtikelNr);
    Q_INVOKABLE int _VkArtikel_Get_MehNr(const QString& ArtikelNr);
    Q_INVOKABLE TErgebnis<QString> _VkArtikel_Get_Mengeneinheit(const QString& ArtikelNr);
    Q_INVOKABLE int _VkArtikel_Get_Warengruppe(const QString& ArtikelNr);
    // PROGRAMMKOSTEN + WERKZEUGKOSTEN; 0 when not found; Fehler on an error
    TErgebnis<double> _VkArtikel_Get_Einmalkosten(const QString& ArtikelNr);
    // total raw weight (VKART_GET_ROHGEWICHT_GESAMT); Fehler on an error
    TErgebnis<double> _Rohgewicht_Rechnen(const QString& ArtikelNr);
    // the number is a part of a VK parts list / a quotation position;
    // Fehler on an error
    TErgebnis<bool> _Artikel_In_Stueckliste_Enthalten(const QString& ArtikelNr);
    TErgebnis<bool> _Artikel_In_Angeboten_Enthalten(const QString& ArtikelNr);

    // --- copying -----------------------------------------------------------------------------
    // The head (VKARTIKEL_KOPIEREN; group mode 0 passes -1, 1 the old
    // article's group), work plan, parts list, cost lines and pictures of
    // the old number under the new one, in one transaction: a failing step
    // leaves no part of the copy. Scale, sales and purchase prices are not
    // copied. Refused when the old article is missing
    // (_Meldung_VkArtikel_Fehlt); Abgebrochen when the new number is taken;
    // Fehler with the failing step's text on an error.
    TErgebnis<> _VkArtikel_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu, int Gruppenmodus);
    // the rows alone, each routine in one transaction (the whole copy joins its own)
    TErgebnis<> _Arbeitsplan_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu);
    TErgebnis<> _Stueckliste_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu);
    TErgebnis<> _Einzelkosten_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu);
    TErgebnis<> _Zuschlaege_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu);
    TErgebnis<> _Auftragskosten_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu);
    TErgebnis<> _Einmalkosten_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu);
    TErgebnis<> _Grafik_Kopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu);

    // --- deleting -----------------------------------------------------------------------------
    // The article with its work plan, parts list, cost lines, pictures and
    // scale prices in one transaction; its PREISE and PREISE_EK rows go too
    // unless the number also names a master article.
    TErgebnis<> _VK_Artikel_Loeschen(const QString& ArtikelNr);
    TErgebnis<> _VkArtikel_Arbeitsplan_Loeschen(const QString& ArtikelNr);
    // single rows by NUMMER; each deletion answers Fehler on an error
    TErgebnis<> _Artikelkosten_Loeschen(int Nummer);
    TErgebnis<> _VKArtikel_Arbeitsgang_Loeschen(int Nummer);
    TErgebnis<> _VKArtikel_StueckliTeil_Loeschen(int Nummer);
    TErgebnis<> _VKArtikel_Staffelpreis_Loeschen(int Nummer);
    TErgebnis<> _VKArtikel_Verkaufspreis_Loeschen(int Nummer);
    TErgebnis<> _EkPreis_Loeschen(int Nummer);

    // --- taking into the article master ------------------------------------------------------
    // VORKALK_ARTIKEL_IN_STAMM (mode 0 creates, 1 updates), the work plan and
    // the parts list (replacing the master's); Fehler on an error, Status
    // the procedure's answer (-1: the article is missing)
    TErgebnis<> _VK_Artikel_In_Stamm(const QString& ArtikelNr, const QString& Typ, const QString& Lagerteil, int Modus,
                                     int& Status);
    TErgebnis<> _VK_Arbeitsplan_In_Stamm(const QString& ArtikelNr, int Modus, int& Status);
    TErgebnis<> _VK_Stueckliste_In_Stamm(const QString& ArtikelNr, int Modus, int& Status);

    // --- filling from the article master -----------------------------------------------------
    // Head data and work plan of the master article of the same number (in
    // one transaction); false when there is none, Fehler on an error. Unit
    // times are minutes in the master: with SYSTEM.VORKALK_FZEIT_EINHEIT
    // "Sekunden" they are taken over as seconds (× 60), so that the row
    // formula of the costing gives the same value.
    TErgebnis<bool> _VkArtikel_Aus_Stamm(const QString& ArtikelNr);

    // --- costing -----------------------------------------------------------------------------
    // true when the settings keep unit times in seconds
    bool _Zeiteinheit_Sekunden() const;
    // ARBWERT and RUESTWERT of one operation from its times and rates
    // (rounded to 2 decimals half to even); Fehler on an error
    TErgebnis<> _Arbeitsgang_Werte_Rechnen(int Nummer);
    // The sums of the cost lines into the head: MATKOST, FERTKOST,
    // HERSTELLKOSTEN, RUESTKOSTEN, PROGRAMMKOSTEN, WERKZEUGKOSTEN and
    // KALKPREIS = HK + surcharges. "Gesamtkosten im Hundert" lines of 100 %
    // or more are set to 0; the answer is their count (the window shows the
    // warning vorkalk::hundertWarnung for each). Fehler on an error.
    TErgebnis<int> _Kosten_Summieren(const QString& ArtikelNr);
    // "Kosten gemäß Artikeldaten neu ermitteln": material, operations and
    // parts give the standard cost lines and the head sums, in one
    // transaction; the count of surcharge lines set to 0 as with
    // _Kosten_Summieren; Fehler on an error (nothing changed).
    TErgebnis<int> _Kalkulation_Rechnen(const QString& ArtikelNr);
    // Parts per format, part weight and computed material cost of a single
    // part from its material; false when the article or its material is
    // missing, Fehler on an error.
    TErgebnis<bool> _Materialbedarf_Rechnen(const QString& ArtikelNr);

    mv::db::Transaction* ta_Query = nullptr;
    mv::db::Transaction* ta_Exec = nullptr;
    mv::db::Transaction* ta_Lokal = nullptr;

private:
    TErgebnis<> zeilenKopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu);
    TErgebnis<> kostenKopieren(const QString& ArtikelNrAlt, const QString& ArtikelNrNeu, const QString& Bedingung);
    TErgebnis<> zeileLoeschen(const QString& tabelle, int Nummer, const QString& meldung);
    // one value of the article's number in a short transaction of its own on t
    TErgebnis<QVariant> lesen(mv::db::Transaction* t, const QString& sql, const QString& ArtikelNr,
                              const QString& meldung);
    int nextNummer(const QString& prozedur);
    TErgebnis<> inStamm(const QString& meldung, const QString& prozedur, const QVariantMap& werte, int& Status);
};

// the program-wide instance
inline T_dataVorkalk* _dataVorkalk = nullptr;
