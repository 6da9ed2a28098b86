#pragma once
// T_dataArtikel: the program-wide article service. Every area calls it for
// single values of an article (through the database's ART_GET procedures),
// costs and weights, the existence check, new articles with their defaults,
// proposals of new numbers, copies and deletes, foreign-language
// descriptions, the automatic article group, the order text, certificate
// links and customer articles by ident number (article.cpp, extras.cpp);
// for the sales price, tax rate, revenue account and purchase price of a
// document position (preise.cpp); and for the bill of materials
// (stueckliste.cpp).
//
// A routine that answers a TErgebnis gives its database error to the caller
// with its message; the others still report theirs through the problem
// report of the program-wide data module and return their failure value: 0
// for numbers and costs, 1 for the order-unit factor, false for checks, an
// empty text for texts. The sales and purchase price lookups leave their
// result queries open for the caller.
// One program-wide instance (_dataArtikel), main thread only.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

class QTreeWidget;
namespace mv::comp { class TwowDBGrid; }
namespace mv::db {
class DataSet;
class Query;
class StoredProcedure;
class Transaction;
}

class T_dataArtikel : public QObject {
    Q_OBJECT
public:
    explicit T_dataArtikel(QObject* owner = nullptr);
    // commits the module's transactions
    ~T_dataArtikel() override;

    // --- lookups through the database's procedures -------------------------------------
    TErgebnis<double> _ART_GET_RUESTKOSTEN(const QString& ArtikelNr, double Anzahl);
    TErgebnis<double> _ART_GET_MATERIALKOSTEN(const QString& ArtikelNr, double Anzahl);
    TErgebnis<double> _ART_GET_FERTIGUNGSKOSTEN(const QString& ArtikelNr, double Anzahl);
    // material and production costs together
    TErgebnis<double> _Herstellkosten(const QString& ArtikelNr, double Anzahl);
    // stock in production (ART_GET_FERTB, ART_GET_FERTBESTAND_TERMIN of the
    // production area)
    TErgebnis<double> _ART_GET_FERTB(const QString& ArtikelNr);
    TErgebnis<double> _ART_GET_FERTBESTAND_TERMIN(const QString& ArtikelNr, const QString& Termin);
    TErgebnis<double> _ART_GET_MINBESTAND(const QString& ArtikelNr);
    TErgebnis<int> _ART_GET_ARTIKELGRUPPENR(const QString& ArtikelNr);
    TErgebnis<int> _ART_GET_MEHNR(const QString& ArtikelNr);
    TErgebnis<int> _ART_GET_BESTELLMEHNR(const QString& ArtikelNr);
    TErgebnis<double> _ART_GET_GEWICHT(const QString& ArtikelNr);
    // the raw weight over the whole structure; Fehler "Problem beim
    // Ermitteln des Rohgewichts." when the database failed
    TErgebnis<double> _Rohgewicht_Gesamt(const QString& ArtikelNr);
    // the factor of the order unit to the stock unit
    TErgebnis<double> _Art_Get_Best_ME_Faktor(const QString& ArtikelNr);
    // the unit's text; empty when the article has none
    TErgebnis<QString> _Art_Get_MEH_Text(const QString& ArtikelNr);
    TErgebnis<QString> _Art_Get_BestellMEH_Text(const QString& ArtikelNr);

    // --- single values -----------------------------------------------------------------
    // the outputs empty for no such article; on a Fehler too
    TErgebnis<> _ART_GET_BEZ(const QString& ArtikelNr, QString& Bezeichnung, QString& Beschreibung);
    TErgebnis<> _ART_GET_ARTIKELBEZ(const QString& ArtikelNr, QString& Bezeichnung);
    TErgebnis<> _ART_GET_KDNR(const QString& ArtikelNr, QString& KundenNr);
    // whether the article exists; Fehler "Problem beim Prüfen des Artikels."
    // when the database failed
    TErgebnis<bool> _Artikel_Vorhanden(const QString& ArtikelNr);
    // the same as an answer for the window: refused with "Der Artikel mit
    // der Artikelnummer … konnte nicht ermittelt werden." when it is missing
    TErgebnis<> _Artikel_Pruefen(const QString& ArtikelNr);
    TErgebnis<bool> _Artikel_Existiert(const QString& ArtikelNr);
    // whether the article is a stock part; Fehler "Problem bei der Abfrage
    // des Artikels auf Lagerteil." when the database failed
    TErgebnis<bool> _Artikel_Ist_Lagerteil(const QString& ArtikelNr);
    TErgebnis<> _Letzte_ArtikelNr(QString& ArtikelNr);
    // how many order positions / sales prices name the article; Fehler
    // "Problem beim Ermitteln der Anzahl der …" when the database failed
    TErgebnis<int> _Artikel_Anzahl_Auftragspositionen(const QString& ArtikelNr);
    TErgebnis<int> _Artikel_Anzahl_VkPreise(const QString& ArtikelNr);
    TErgebnis<> _Get_Diversen_Artikel_Default(QString& ArtikelNr);

    // --- numbers, new articles, copies, deletes ---------------------------------------------
    // next record number in a committed transaction of its own; Fehler
    // "Problem beim Ermitteln einer neuen Satznummer für Artikel." on failure
    TErgebnis<int> _Artikel_Get_NextNummer();
    // prefix + record number + suffix of the settings; empty with the
    // number's Fehler when none was drawn
    TErgebnis<> _Artikel_Get_Neue_ArtikelNr(QString& ArtikelNr);
    // Creates the article (upper-cased) with its defaults; the result is the
    // upper-cased number, also when it existed already (then nothing is
    // written); empty on failure: with the Fehler of the record number when
    // none was drawn, else without a message.
    TErgebnis<> _Artikel_Neu(const QString& ArtikelNr, const QString& Bezeichnung, QString& Ergebnis);
    // Copies an article under a new number with, as asked, its work plan,
    // bill of materials and sales prices, all in one transaction: a failing
    // step leaves nothing of the copy.
    // A failed step answers with its message ("Fehler beim Kopieren der
    // Stückliste von Artikel …") and the database's text.
    TErgebnis<> _Artikel_Kopieren(const QString& AltNr, const QString& NeuNr, const QString& Typ, bool GruppeBehalten,
                                  bool PreiseKopieren, bool StuecklisteKopieren, bool ArbeitsplanKopieren,
                                  const QString& Bezeichnung);
    TErgebnis<> _LoescheArtikel(const QString& ArtikelNr);
    // Why the article cannot be deleted, read in the transaction: it is used
    // in customer-order positions or is a part of another article's bill of
    // materials; empty when it may go. Errors reach the caller.
    static QString _Artikel_Loeschen_Verweigerung(mv::db::Transaction* t, const QString& ArtikelNr);
    // Deletes the article with its descriptions, bill of materials and work
    // plan in one transaction and tells it after the commit; the refusal
    // checks run inside it (refused with their text, nothing deleted).
    TErgebnis<> _Artikel_Loeschen(const QString& ArtikelNr);
    TErgebnis<> _Artikel_BezeichnungBeschreibung_Loeschen(const QString& ArtikelNr);
    TErgebnis<> _Artikel_Update_Bestelltext(const QString& ArtikelNr, const QString& Bestelltext);

    // --- descriptions and groups -----------------------------------------------------------
    // the description in the language of the code, else the default (with
    // Fragen the user confirms it in the foreign-text dialog first); the
    // default stays with the Fehler when the description could not be read
    TErgebnis<> _Art_get_FremdArtikelbez(const QString& Vorgabe, const QString& ArtikelNr, QString& Ergebnis, bool Fragen,
                                  const QString& Sprachkennzeichen);
    // the group the parts suggest, -1 for none (or no article number)
    TErgebnis<int> _Artikel_Get_Warengruppe_Automatik(const QString& ArtikelNr, const QString& Automatisch);
    TErgebnis<bool> _Artikel_Check_Warengruppe_Automatisch(const QString& ArtikelNr);
    TErgebnis<> _Artikel_Set_Warengruppe(const QString& ArtikelNr, int WarengruppeNr);
    TErgebnis<> _Artikel_Set_Warengruppe_StueckLi_Rueckwaerts(const QString& TeilNr, const QString& AusschlussNr);
    // The article-group tree (every level by name, the group number as
    // item data), the group with every group below it ("12, 14, 15", for an
    // "in (...)" filter; empty for no such group) and the number of articles
    // of a group (Fehler when it cannot be counted: the group counts as in
    // use): the basic data's group services (T_dataBasisdaten). A hierarchy
    // that cannot be read answers Fehler (the tree and the list stay empty).
    TErgebnis<> _Warengruppen_Baum_Fuellen(QTreeWidget* Knoten);
    TErgebnis<> _Warengruppe_Mit_Untergruppen(int Gruppe, QString& Liste);
    // The same as numbers for a bound filter, the group first. An unknown
    // group gives an empty list; with GruppeImmer the chosen group is kept
    // even then (it filters on its own).
    TErgebnis<QList<int>> _Warengruppe_Nummern_Mit_Untergruppen(int Gruppe, bool GruppeImmer = false);
    TErgebnis<int> _Warengruppe_Anzahl_Artikel(int Gruppe);

    // --- certificates, customer articles ------------------------------------------------------------
    // links a certificate document to an article (bound values), committed;
    // a Fehler when no number could be drawn or the row was not written
    TErgebnis<> _Zertifikat_Zuordnen(const QString& ArtikelNr, const QString& Bemerkung, int DokumentNr);
    // the certificate link removed, committed
    TErgebnis<> _Zertifikat_Loeschen(int Nummer);
    // the articles whose ident number is like the pattern into the grid
    // (IDENTNR, ARTIKELNR, ARTIKELBEZ), newest first
    TErgebnis<> _Get_ArtikelKunden_By_IdentNrTeil(const QString& Muster, mv::comp::TwowDBGrid* Grid);

    // --- sales prices, tax rates, accounts, purchase prices (preise.cpp) -------------------------
    // Opens the sales-price result (qryArtGetVkPreis) on its first row; true
    // when it holds rows. The query stays open for the caller.
    TErgebnis<bool> _Art_Einzelpreis_Zusatzartikel_Einstellen(const QString& ArtikelNr, const QString& KundenNr,
                                                              bool MitZusatzartikel, const QDateTime& Datum,
                                                              double Menge);
    // the article's own price row: price 0, discount 0, cash discount "J"
    // and price row 0 when none applies; the price unit only when one does
    TErgebnis<> _Art_Get_VkPreis(const QString& ArtikelNr, const QString& KundenNr, int& PreisSatzNr, QString& Skonto,
                                 QString& Infotext, double& Rabatt, double& PreisMenge, double& Preis,
                                 const QDateTime& Datum, double Menge);
    // sets the parameters of the second result query (qryArtGetVkPreise)
    // without opening it
    void _ArtGetVKPreise_Parameter_Setzen(const QString& ArtikelNr, const QString& KundenNr, bool MitZusatzartikel,
                                          const QDateTime& Datum, double Menge);
    // surcharge articles for the customer at the date (a null date: today);
    // Fehler "Problem beim Ermitteln der Zusatzartikel." when the database failed
    TErgebnis<bool> _Zusatzartikel_Vorhanden(const QString& KundenNr, const QDateTime& Datum);
    // books an invoiced amount against a price row; Berechnet its mark
    TErgebnis<> _Preis_Vk_Berechnet(int PreisSatzNr, QString& Berechnet, double Betrag);
    // the applicable purchase price (the last own row of ART_GET_EKPREIS); a
    // price unit of 0 becomes 1; outputs unchanged without a row or on a Fehler
    TErgebnis<> _Art_Get_EKPreis(const QString& ArtikelNr, int LiefNr, QString& Bestelltext, double& PreisMenge,
                                 double& Prozent, double& Preis, double Menge);
    // opens the price-article rows of the purchase prices (qryZusatzpreiseEK)
    TErgebnis<> _Zusatzpreise_EK_Oeffnen(const QString& ArtikelNr, int LiefNr, double Menge);
    // VAT of a position: seven steps from customer and article down to the
    // country; in each step the row valid on the day with the latest start
    // (false: no rate applies, the outputs stay as they were)
    TErgebnis<bool> _Art_Get_USt(const QString& ArtikelNr, const QString& KundenNr, QString& UstCode, double& UstSatz,
                                 int& UstNr, const QString& LandKz, const QString& Datum);
    // revenue account number: four steps over group and country type (0 for
    // none); Fehler "Problem beim Ermitteln des Erlöskontos…" on a database error
    TErgebnis<int> _ART_GET_ERLOESKTO(const QString& ArtikelNr, const QString& KundenNr);
    // purchase account and input tax rate of an article from a supplier
    TErgebnis<int> _ART_GET_EKKONTO(const QString& ArtikelNr, int LiefNr);
    TErgebnis<double> _ART_GET_EkUST(const QString& ArtikelNr, const QString& LiefNr, const QString& Datum);

    // --- bill of materials (stueckliste.cpp) -------------------------------------------------------
    // whether the part lies anywhere below the article
    TErgebnis<bool> _ART_ARTIKEL_IN_ARTIKEL(const QString& SubArtikelNr, const QString& MainArtikelNr);
    // refused (with the warning) when the part is the article itself or
    // holds it anywhere below; the check's failure as its Fehler
    TErgebnis<> _Stueckliste_Teil_Pruefen(const QString& ArtikelNr, const QString& TeilNr);
    TErgebnis<int> _ART_STUECKLI_NEXTPOSNR(const QString& ArtikelNr);
    // A position of the article's bill of materials at the position: the
    // part (none: an empty position the part is typed into), its quantity
    // and lead days (0: none); committed and told as a change of the
    // article. Its row number; Fehler "Problem beim Einfügen der
    // Stücklistenposition." when the database refused it.
    TErgebnis<int> _Stueckliste_Position_Anlegen(const QString& ArtikelNr, int Pos, const QString& TeilNr = QString(),
                                                 double Menge = 1, int Vorlauftage = 0);
    // One material value of a part of a bill of materials (Feld: MATERIALNR,
    // TEILEPROFORMAT, TEILEMASS1, TEILEMASS2 or STEGBREITE_MM) stored in the
    // part's article row; a part without one gets a row holding its material
    // first. Committed and told as a change of the part; Fehler "Problem beim
    // Speichern der Materialdaten zum Stücklistenteil." on a database error
    // or another field.
    TErgebnis<> _Stuecklistenteil_Material_Speichern(const QString& TeilNr, const QString& Feld, const QVariant& Wert);
    // a new row number; errors reach the caller
    int _StueckA_Get_NextNummer();
    // the highest position (0 without positions or article)
    TErgebnis<int> _Artikel_Stueckliste_Get_MaxPos(const QString& ArtikelNr);
    // Abgebrochen for an empty parent or part (nothing is written)
    TErgebnis<> _Artikel_Stueckliste_Position_Einfuegen(const QString& OberteilNr, const QString& TeilNr, int Pos,
                                                        double Menge, int Vorlauftage);
    // done without a write for a number below 1
    TErgebnis<> _Artikel_Stueckliste_Position_Aendern(int Nummer, const QString& TeilNr, int Pos, double Menge,
                                                      int Vorlauftage);
    TErgebnis<> _Artikel_Stueckliste_Position_Loeschen(int Nummer);
    TErgebnis<> _LoescheStueckListeZuArtikel(const QString& ArtikelNr);
    // copies the bill of materials into another article; Fehler "Problem
    // beim Kopieren der Stückliste von Artikel "<alt>" nach Artikel
    // "<neu>"." when the database refused it (a part below itself)
    TErgebnis<> _StuecklisteKopieren(const QString& AltNr, const QString& NeuNr);
    // fills the structure grid (tree of the whole structure with costs)
    // (a broken structure raises, to the caller)
    TErgebnis<> _Artikel_StuecklisteStruktur_Ermitteln(const QString& ArtikelNr, mv::comp::TwowDBGrid* Grid);
    // the article's type, empty without one
    TErgebnis<QString> _Artikel_Get_Typ(const QString& ArtikelNr);
    // inserts the article of a new part in a committed transaction of its
    // own; Fehler "Problem beim ANlegen des Artikels für die Stückliste."
    // when the database refused it, the number's Fehler when none was drawn
    TErgebnis<> _StueckA_Artikel_Erzeugen(const QString& ArtikelNr, const QString& Bezeichnung, const QString& Aendindex,
                                   const QString& Lagerteil, const QString& Typ, const QString& Memotext,
                                   double TeileProFormat, double FaktorBestMe, int MehNr, const QString& Rabattfaehig,
                                   const QString& MinBestUnterschreitung, const QString& Herstellernummern,
                                   double Jahresplanmenge);

    // --- components ---------------------------------------------------------------------------
    mv::db::Transaction* ta_Exec;
    mv::db::Transaction* ta_Query;
    mv::db::Transaction* ta_Preise;
    // the sales-price result and its twin (Art_Get_VkPreis)
    mv::db::Query* qryArtGetVkPreis;
    mv::db::Query* qryArtGetVkPreise;
    // the purchase price rows (Art_Get_EKPreis) and the purchase price-article rows
    mv::db::Query* qryEkPreis;
    mv::db::Query* qryZusatzpreiseEK;

private:
    // one output of a procedure in a committed step of its own; a failure answered with the message
    TErgebnis<double> kosten(const char* prozedur, const char* ausgabe, const QString& ArtikelNr, double Anzahl,
                             const QString& meldung);
    TErgebnis<QVariant> prozedurWert(const QString& prozedur, const QVariantMap& eingaben, const QString& ausgabe,
                                     const QString& meldung);
    // one statement in a committed step of its own; a failure answered with the message
    TErgebnis<> aendern(const QString& sql, const QVariantMap& werte, const QString& meldung);
    void preisAbfrageBinden(mv::db::Query* q);

public:
    // --- purchase price definitions (excelformel.cpp) ------------------------------------------
    // The value of Excel formula FormelNr for an article (or a material
    // number as text), a quantity and a supplier: the formula's inputs are
    // filled from what their contents name ("Artikelnummer",
    // "Lieferantennummer", "ab Menge", "Oberfläche", the three article
    // parameters of the settings; a content with "#" is a constant without
    // its "#"), the workbook is computed through T_dataOleOffice and Wert is
    // its first result. Abgebrochen for formula 0, a missing formula or an
    // evaluation that gave nothing; a Fehler when reading failed. A
    // "Formel" workbook stays open for the caller, who closes it with
    // _dataOleOffice->_Excel_Schliessen(false).
    TErgebnis<double> _Art_Get_Excelformel_Wert(int FormelNr, const QString& ArtikelNr, int Menge, int LiefNr);
};

inline T_dataArtikel* _dataArtikel = nullptr;

