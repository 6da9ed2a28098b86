/*
 * Searches delivery-note positions by order number and running manufacturer number and shows them
 * in the base window's list. The constructor builds the filter fields and columns and hands the
 * base class a function that delivers the rows, which runs when the list loads. After loading and
 * on each grid change the article text of the current row is shown beside the list. Starred column
 * titles lead through oeffnen() to the form that belongs to the current row.
 */
#include "shipping/auswertung/fherstellernummer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/waitcursor.h"
#include "shipping/daten/datalieferscheinkunde.h"

using fensterbau::benannt;

namespace {

// the grid's columns and the LIEFPOS field each shows
struct Herstellerspalte {
    const char* feld;
    const char* titel;
};
// The order counts: the constructor creates the columns in this sequence and Titelklick uses the
// column number as an index here. A star at the end of a title is what makes it clickable.
const Herstellerspalte kHerstellerspalten[] = {
    {"LIEFERSCHEINNR", "Lieferschein\nLief.-Nr. *"}, {"LIEFERSCHEINPOS", "Lieferschein\nLief.-Pos."},
    {"AUFTRAGNR", "Auftrag\nAuf-Nr. *"},             {"POS", "Auftrag\nAuf-Pos. *"},
    {"BESTPOS", "Best.-Pos."},                       {"LMENGE", "Liefermenge"},
    {"MEHNR", "ME"},                                 {"ARTIKELNR", "Artikel\nArtikel-Nr. *"},
    {"ARTIKELBEZEICHNUNG", "Artikel\nBezeichnung"},  {"HN_START", "Herstellernummer\nStart"},
    {"HN_ENDE", "Herstellernummer\nEnde"}};

} // namespace

TFHerstellerNummer::TFHerstellerNummer(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFHerstellerNummer"), QStringLiteral("Herstellernummer-Suche"),
                     QStringLiteral("Geben Sie die Bestandteile der Herstellernummer in die Suchfelder ein und "
                                    "starten Sie die Suche mit \"Aktualisieren\". Über die mit \"*\" "
                                    "gekennzeichneten Spaltentitel öffnen Sie Lieferschein, Auftrag oder Artikel."));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("TFHerstellerNummer"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    grd_Positionen = grd_Liste;
    grd_Positionen->setObjectName(QStringLiteral("grd_Positionen"));

    edt_AuftragNr = benannt(new QLineEdit(this), "edt_AuftragNr");
    edt_LfdNr = benannt(new QLineEdit(this), "edt_LfdNr");
    Filterfeld(QStringLiteral("Auftragsnummer"), edt_AuftragNr);
    Filterfeld(QStringLiteral("Laufende Herstellernummer"), edt_LfdNr);
    btn_Speichern = fensterbau::knopf(pnl_Filter, "btn_Speichern", QStringLiteral("Speichern"));
    btn_Speichern->setToolTip(QStringLiteral("Neue oder geänderte Daten speichern"));

    // The titles are read as UTF-8 because they may hold umlauts, the field names as Latin-1.
    for (const auto& s : kHerstellerspalten) {
        const QString feld = QString::fromLatin1(s.feld);
        auto* c = Spalte(feld, QString::fromUtf8(s.titel));
        if (feld == QLatin1String("LMENGE"))
            c->SetFormatString(QStringLiteral("0.00"));
        if (QByteArray(s.titel).endsWith('*'))
            Spalte_Oeffnet(feld, [this, feld](const QString&) { oeffnen(feld); });
    }
    re_Bezeichnung = benannt(new QTextEdit(this), "re_Bezeichnung");
    re_Bezeichnung->setReadOnly(true);
    Seitenbereich_Setzen(re_Bezeichnung, true);

    // The result has two kinds of nothing: an empty list means no rows, while nullopt says that
    // the search failed or was refused, after the user has been told.
    Zeilen_Aus([this]() -> std::optional<QList<QVariantMap>> {
        if (!m_bereit)
            return QList<QVariantMap>();
        QList<QVariantMap> zeilen;
        if (!_Ergebnis_Zeigen(
                _DataLieferscheinKunde()->_Herstellernummer_Suchen(edt_AuftragNr->text(), edt_LfdNr->text(), zeilen),
                QStringLiteral("TFHerstellerNummer.btn_AktualisierenClick()")))
            return std::nullopt;
        return zeilen;
    });
    grd_Positionen->OnChange = [this](mv::comp::TwowCustomDBGrid&) { bezeichnungZeigen(); };
}

TFHerstellerNummer::~TFHerstellerNummer() = default;

void TFHerstellerNummer::FormCreate()
{
    // The base class goes first, while m_bereit is still false. A load started from inside it gets
    // an empty list and does not search with blank fields.
    TFListenfenster::FormCreate();
    // "Speichern" follows "Aktualisieren"
    Filterleiste()->insertWidget(Filterleiste()->indexOf(btn_Aktualisieren) + 1, btn_Speichern);
    m_bereit = true;
}

void TFHerstellerNummer::btn_AktualisierenClick()
{
    // The search itself sits in the row function set up in the constructor; this only asks the
    // base class to load.
    Aktualisieren();
}

int TFHerstellerNummer::Zeilen() const
{
    return grd_Positionen->Count();
}

void TFHerstellerNummer::Geladen()
{
    bezeichnungZeigen();
}

void TFHerstellerNummer::bezeichnungZeigen()
{
    // Emptied first, so that no text of an earlier row stays when there is no current one.
    // ARTIKELBEZ holds rich text, unlike the ARTIKELBEZEICHNUNG shown in the grid.
    re_Bezeichnung->clear();
    const TZeile z = Aktuelle_Zeile();
    if (!z.isEmpty())
        mv::richtext::setRtf(re_Bezeichnung->document(), z.value(QStringLiteral("ARTIKELBEZ")).toString());
}

void TFHerstellerNummer::Titelklick(int Spalte)
{
    // A column number outside the table is ignored. Column 3 is POS and opens the order; column 4
    // is BESTPOS, for which oeffnen() has no branch, so nothing happens.
    if (Spalte >= 0 && Spalte < int(std::size(kHerstellerspalten)))
        oeffnen(QString::fromLatin1(kHerstellerspalten[Spalte].feld));
}

void TFHerstellerNummer::oeffnen(const QString& Feld)
{
    // The key comes from the current row and not from the title clicked, so an empty list opens
    // nothing.
    const TZeile z = Aktuelle_Zeile();
    if (z.isEmpty())
        return;
    // Lives until the method returns, so the wait cursor covers whichever form is opened below.
    mv::vcl::WaitCursor warten;
    if (Feld == QLatin1String("POS")) {
        // the order with the position as the key's second part
        _Formular_Oeffnen(QStringLiteral("TFAuftrag"), false, nullptr,
                          TFormularSchluessel(z.value(QStringLiteral("AUFTRAGNR")).toString().trimmed(),
                                              z.value(QStringLiteral("POS")).toString().trimmed()));
    } else if (Feld == QLatin1String("AUFTRAGNR")) {
        _Auftrag_Oeffnen(z.value(QStringLiteral("AUFTRAGNR")).toInt());
    } else if (Feld == QLatin1String("ARTIKELNR")) {
        _Artikel_Oeffnen(z.value(QStringLiteral("ARTIKELNR")).toString(), -1, -1);
    } else if (Feld == QLatin1String("LIEFERSCHEINNR")) {
        _Lieferschein_Oeffnen(z.value(QStringLiteral("LIEFERSCHEINNR")).toInt());
    }
}
