#pragma once
// The editing commands of the bill-of-materials tab without its screen:
// the proposal of a new part, a new part from the new-part dialog (list F4
// and structure insert alike: with the quantity and lead days typed in the
// dialog), a part from the article list (F8, structure insert from an
// article), replacing the part of a position (F9) and the position edit of
// the structure. Every path that names a part runs the part check of the
// article service (no article in its own structure), so no command can
// make a bill of materials contain itself.
//
// Messages and questions go through the message service (answered by
// ScriptedMessages in tests); database errors are reported by the article
// service's routines.
#include <QList>
#include <QString>

class T_dataArtikel;

class TStuecklisteBearbeitung {
public:
    // the article service to use (the program-wide one when null)
    explicit TStuecklisteBearbeitung(T_dataArtikel* Artikel = nullptr);

    // What the new-part dialog hands back.
    struct TNeuesTeil {
        QString TeilNr;       // the new part's number
        QString Index;        // the change index typed
        QString Vorlage;      // a template article to copy
        QString Typ = QStringLiteral("E");
        QString Bezeichnung;
        double Menge = 1;
        int Vorlauftage = 0;
    };

    // the position step of the settings; 0 or less counts as 1
    static int _Schritt();
    // the position of a new part: highest position of the article + step
    // (the step for an empty list); -1 on an error
    int _Naechste_Position(const QString& OberteilNr);
    // the proposed part number: trimmed article number + "-" + position
    static QString _Vorschlag(const QString& OberteilNr, int Position);

    // Steps of a new part after the dialog: part check, empty number, "ß",
    // an existing article only after the Yes answer and with a matching
    // change index, a template copied (its structure checked too) or the
    // article created; then the position is written with the dialog's
    // quantity and lead days (none when 0 or less). The new position's
    // NUMMER; 0 when the user or a check stopped it; -1 on an error.
    int _Neues_Teil_Einfuegen(const QString& OberteilNr, int Position, const TNeuesTeil& Teil);

    // A picked article as a new position (quantity 1, no lead days) at the
    // next position: type T or P is refused when `OhneTextPreis`; the part
    // check must pass. NUMMER of the position, 0 when refused, -1 on error.
    int _Teil_Einfuegen(const QString& OberteilNr, const QString& TeilNr, bool OhneTextPreis);

    // F9: replaces the part of the position after the confirmation and the
    // part check; quantity, position and lead days stay. True when replaced.
    bool _Teil_Ersetzen(const QString& OberteilNr, int Nummer, const QString& AltNr, const QString& NeuNr);

    // "Speichern" of the position edit dialog: the typed part number always
    // passes the part check before the position is changed. True when saved.
    bool _Position_Aendern(const QString& OberteilNr, int Nummer, const QString& TeilNr, int Position,
                           double Menge, int Vorlauftage);

    // One ticked row of the articles linked to a cost centre (TFKost_Artikel).
    struct TVerknuepft {
        QString ArtikelNr;
        bool KopieErzeugen = false;
    };
    // Takes the linked articles into the bill of materials: each one (or,
    // with KopieErzeugen, its copy article number + "-" + linked number,
    // copied with work plan, bill of materials and sales prices when it does
    // not exist yet) becomes a position with quantity 1 after the last
    // position (10 for an empty list), + 1, + 2 ...; a part the part check
    // refuses is left out. The order text of the last copy names the
    // article. The number of copies made; LetzteKopie the last one.
    int _Verknuepfte_Artikel_Uebernehmen(const QString& ArtikelNr, const QList<TVerknuepft>& Artikel,
                                         QString& LetzteKopie);

private:
    int positionSchreiben(const QString& OberteilNr, int Position, const QString& TeilNr, double Menge,
                          int Vorlauftage);
    // the highest position and an article's type; a failure is told, then
    // 0 and an empty type
    int hoechstePosition(const QString& OberteilNr);
    QString artikeltyp(const QString& ArtikelNr);
    T_dataArtikel* m_art;
};
