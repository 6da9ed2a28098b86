#pragma once
// The pictures of the user guide (docs/guide/bilder): each one a window of
// the installed program with the demo firm, opened through the menu path
// given, on a screen of 1280×800 pixels. bilder_test.cpp makes them
// (scripts/bilder.sh writes them into the checkout), and a test checks that
// the guide names no picture outside this list.
#include <QStringList>
#include <vector>

namespace mv::e2e {

struct Bild {
    // the file's name below docs/guide/bilder
    QString datei;
    // the menu path of the window; empty: the main window alone
    QStringList menue;
    // the window's sub-window stays at its own size (the main window around
    // it shows); otherwise it fills the main window's work area
    bool eigeneGroesse = false;
    // a document number typed into the window's number field (the line edit
    // of that name) and confirmed with Enter: the window shows that document
    // of the demo firm
    QString feld = QString();
    QString nummer = QString();
    // a text of that document the window then shows in a field, a label or
    // a list it does not grey out: the picture shows the record, not an
    // empty window
    QString zeigt = QString();
};

inline const std::vector<Bild>& bilder()
{
    static const std::vector<Bild> alle = {
        {"hauptfenster.png", {"Verkauf", "Aufträge bearbeiten"}, true, "edt_suchtxt", "26001", "GESTELL-BG"},
        // Stammdaten
        // on this screen the article's head opens folded to its type row
        {"artikel.png", {"Stammdaten", "Artikel"}, false, "edt_Artikelnummer", "WINKEL-40", "Einzelteil"},
        {"kunden.png", {"Stammdaten", "Kunden / Interessenten"}},
        {"lieferanten.png", {"Stammdaten", "Lieferanten"}},
        {"kostenstellen.png", {"Stammdaten", "Kostenstellen"}, false, "ed_Suche", "100", "Laser 1"},
        // Verkauf
        {"kundenanfrage.png", {"Kalkulation", "Anfragen von Kunden"}},
        {"angebot.png", {"Kalkulation", "Angebot"}},
        {"auftrag.png", {"Verkauf", "Aufträge bearbeiten"}, false, "edt_suchtxt", "26001", "GESTELL-BG"},
        {"auftragsuebersicht.png", {"Verkauf", "Auftragsübersicht"}},
        // Disposition und Fertigung
        // the demo's production order of welded holders
        {"fertigungsauftrag.png", {"Fertigung", "Fertigungsaufträge bearbeiten"}, false, "ed_AuftragNr", "1",
         "Halter geschweißt"},
        {"fertigungsauftragsuebersicht.png", {"Fertigung", "Fertigungsauftragsübersicht"}},
        {"produktionsliste.png", {"Fertigung", "Produktionsliste Kostenstellen"}},
        {"bedarfsliste_fertigung.png", {"Fertigung", "Bedarfsliste Fertigung"}},
        // Einkauf
        {"bestellung.png", {"Einkauf", "Bestellung / Anfrage"}, false, "edSuchen", "5001"},
        {"bestelluebersicht.png", {"Einkauf", "Bestellübersicht"}},
        {"bedarfsliste_einkauf.png", {"Einkauf", "Bedarfsliste Einkauf"}},
        // Lager
        {"lager.png", {"Lager", "Lager: Artikel / Material"}, false, "tTeileNr", "WINKEL-40", "Blechwinkel 40x40x2"},
        {"lageruebersicht.png", {"Lager", "Lagerübersicht"}},
        {"wareneingang.png", {"Lager", "Wareneingang buchen"}},
        {"inventur.png", {"Lager", "Inventur", "Stammlager", "Inventurzähllisten"}},
        // Versand
        {"lieferschein.png", {"Verkauf", "Lieferschein"}, false, "edt_LieferscheinNr", "9001"},
        {"versandauftraege.png", {"Verkauf", "Versandauftrag", "Übersicht Versandaufträge"}},
        {"versandlager.png", {"Lager", "Versandlager"}},
        // Rechnungen und Fibu
        {"rechnung.png", {"Verkauf", "Rechnung"}, false, "edt_RechNr", "36001", "Beta Anlagentechnik KG"},
        {"rechnungsuebersicht.png", {"Verkauf", "Rechnungsübersicht"}},
        {"rechnungen_fibu.png", {"Verkauf", "Rechnungen an Fibu"}},
        {"zahlungsliste.png", {"Verkauf", "Zahlungsliste"}},
        {"eingangsrechnungen.png", {"Einkauf", "Eingangsrechnungen"}},
        // Planung
        {"plantafel.png", {"Fertigung", "Plantafel (manuelle Planung)"}},
        {"kostenstellenbelegung.png", {"Fertigung", "Kostenstellen-Belegung"}},
        {"leitstand.png", {"Fertigung", "Leitstand"}},
        // BDE-Terminals
        {"zeitenuebersicht.png", {"Fertigung", "Zeitenübersicht"}},
        {"bde_terminal.png", {"Fertigung", "Laufzeit-Erfassung von Kostenstellen (Barcode)"}},
        // Dokumente und E-Mail
        {"dms_vorgaenge.png", {"DMS", "Übersicht Vorgänge"}},
        {"postausgang.png", {"E-Mail", "E-Mail-Rechnungsversand"}},
        {"newsletter.png", {"E-Mail", "E-Mail-Newsletter", "E-Mail-/Newsletter-Assistent"}},
        // Qualität
        {"pruefprotokolle.png", {"Stammdaten", "Prüfprotokolle"}},
        {"erstmuster.png", {"Fertigung", "Erstmusterprüfberichte (Übersicht)"}},
        {"reklamationsauswertung.png", {"Verkauf", "Reklamationsauswertung"}},
        {"lieferantenbewertung.png", {"Einkauf", "Lieferantenbewertung/Mängelberichte"}},
        // Controlling
        {"controlling.png", {"Fertigung", "Controlling"}},
        {"nachkalkulation.png", {"Kalkulation", "Nachkalkulation Aufträge"}},
        // EDI
        {"edi.png", {"Stammdaten", "EDI", "EDI"}},
        {"vda_lieferabrufe.png", {"Stammdaten", "EDI", "VDA", "VDA-Lieferabrufe"}},
        // Administration
        {"einstellungen.png", {"System", "Einstellungen"}},
        {"sicherheit.png", {"System", "Sicherheitseinstellung"}},
        {"anwender_reporte.png", {"System", "Reporte", "Anwender-Reporte"}},
    };
    return alle;
}

} // namespace mv::e2e
