/*
 * Builds six-line-and-up table editors by declaration: a constructor names the select, the key,
 * the grid columns and the strip's editors, and TFStammtabelle does the opening, storing and
 * deleting. The base evaluates these declarations in FormCreate, so they belong in the
 * constructor. The order of the editor calls counts, since the first one receives the focus after
 * "Hinzufügen". Where no number procedure is set, the user types the key. What differs otherwise
 * goes through the base's hooks: the question before a delete, the presets of a new row and the
 * leaving of the window.
 */
#include "admin/basisdaten/fstammeinheiten.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

// Reads the row the query stands on. The delete questions may rely on it because Loeschen asks
// only after it has found the table not empty.
QString wert(mv::db::Query* q, const char* feld)
{
    return q->fieldByName(QLatin1String(feld)).asString();
}

// Only Yes gives true. Every other result of the dialog counts as no, so a delete needs an express
// answer.
bool frage(const QString& text, mv::vcl::MsgType typ = mv::vcl::MsgType::Confirmation)
{
    return mv::vcl::messageDlg(text, typ, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

} // namespace

// --- units ----------------------------------------------------------------------------------

TFMengEinh::TFMengEinh(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFMengEinh"), QStringLiteral("Mengeneinheiten"));
    // NUMMER is key and editor at once, as no number procedure fills it. Without a column list of
    // its own, the editors' fields (NUMMER, MENG_EINH, MENG_EINH_ISO) become the columns to write.
    Daten_Setzen(QStringLiteral("MENGEINH"), QStringLiteral("NUMMER"),
                 QStringLiteral("select m.NUMMER, m.MENG_EINH, m.MENG_EINH_ISO from MENGEINH m order by m.NUMMER asc"));
    // After 2000 ms without activity the transaction is committed in the retaining way, so the
    // open rows stay on display.
    Leerlauf_Setzen(2000);
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Ausführen der Abfrage (Mengeneinheiten ermitteln)."));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"), 8);
    Spalte(QStringLiteral("MENG_EINH"), QStringLiteral("Mengeneinheit"), 20);
    // The tilde becomes a line break in the heading: "ISO" above "Mengeneinheit".
    Spalte(QStringLiteral("MENG_EINH_ISO"), QStringLiteral("ISO~Mengeneinheit"), 12);
    Feld(QStringLiteral("NUMMER"), QStringLiteral("Nummer"));
    Feld(QStringLiteral("MENG_EINH"), QStringLiteral("Mengeneinheit"));
    Feld(QStringLiteral("MENG_EINH_ISO"), QStringLiteral("ISO-Mengeneinheit"));
}

bool TFMengEinh::Loeschen_Bestaetigen()
{
    // The links are not counted here; the text only warns that there may be some, hence the
    // warning type instead of the plain question.
    return frage(QStringLiteral("Es können in verschiedenen Bereichen Daten mit dieser Mengeneinheit verknüpft sein.\r\n"
                                "Möchten Sie wirklich die Mengeneinheit \"")
                     + wert(qry_Tabelle, "MENG_EINH") + QStringLiteral("\" löschen?"),
                 mv::vcl::MsgType::Warning);
}

// --- price units -----------------------------------------------------------------------------

TFPreisEinh::TFPreisEinh(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFPreisEinh"), QStringLiteral("Preiseinheiten"));
    // The price unit is its own key: the user types it, and PREIS_EINH is the only field of both
    // grid and strip.
    Daten_Setzen(QStringLiteral("PREISEIN"), QStringLiteral("PREIS_EINH"), QStringLiteral("select * from PREISEIN"));
    Leerlauf_Setzen(2000);
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Öffnen der Tabelle Preiseinheiten."));
    // Hinzufuegen asks this after a pending row has been stored and before it appends; any answer
    // but Yes leaves the table as it is.
    Neu_Frage_Setzen(QStringLiteral("Möchten Sie eine neue Preiseinheit anlegen?"));
    Spalte(QStringLiteral("PREIS_EINH"), QStringLiteral("Preiseinheit"), 12);
    Feld(QStringLiteral("PREIS_EINH"), QStringLiteral("Preiseinheit"));
}

bool TFPreisEinh::Loeschen_Bestaetigen()
{
    return frage(QStringLiteral("Möchten Sie die ausgewählte Preiseinheit löschen?"));
}

void TFPreisEinh::doDeactivate()
{
    // a pending edit is posted when the editor loses the focus
    Speichern();
    // The result of Speichern is not looked at: unlike in closeQuery, a row that cannot be stored
    // does not hold the user in this window.
    TFStammtabelle::doDeactivate();
}

// --- the customers' and suppliers' own units ------------------------------------------------

TFMengEinh_KundLief::TFMengEinh_KundLief(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFMengEinh_KundLief"),
                       QStringLiteral("Kunden- / Lieferantenspezifische Mengeneinheiten"));
    // The sort order keeps the units of one customer or supplier together, first by type, then by
    // partner number.
    Daten_Setzen(QStringLiteral("MENGEINH_KUND_LIEF"), QStringLiteral("NUMMER"),
                 QStringLiteral("select * from MENGEINH_KUND_LIEF order by kunde_lieferant_typ, kunde_lieferant_nr, "
                                "nummer_meng_einh"));
    // The procedure supplies NUMMER for each new row, so the grid shows it but the strip has no
    // editor for it.
    Nummer_Setzen(QStringLiteral("SP_GEN_MENGEINH_KUND_LIEF_ID"));
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Ausführen der Abfrage (Mengeneinheiten ermitteln)."));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"), 8);
    Spalte(QStringLiteral("KUNDE_LIEFERANT_TYP"), QStringLiteral("Typ"), 6);
    Spalte(QStringLiteral("KUNDE_LIEFERANT_NR"), QStringLiteral("Kunden-/Lieferanten-~Nummer"), 14);
    Spalte(QStringLiteral("NUMMER_MENG_EINH"), QStringLiteral("Mengeneinheiten-~Nummer"), 12);
    Spalte(QStringLiteral("MENG_EINH"), QStringLiteral("Mengeneinheit~Bezeichnung"), 20);
    // The tab parts the shown text from the stored code: a row with K shows "Kunde", one with L
    // "Lieferant".
    Auswahlfeld(QStringLiteral("KUNDE_LIEFERANT_TYP"), QStringLiteral("Typ"),
                {QStringLiteral("Kunde\tK"), QStringLiteral("Lieferant\tL")});
    Feld(QStringLiteral("KUNDE_LIEFERANT_NR"), QStringLiteral("Kunden-/Lieferanten-Nummer"));
    Feld(QStringLiteral("NUMMER_MENG_EINH"), QStringLiteral("Mengeneinheiten-Nummer"));
    Feld(QStringLiteral("MENG_EINH"), QStringLiteral("Mengeneinheit Bezeichnung"));
}

void TFMengEinh_KundLief::Neu_Vorbelegen(mv::db::DataSet& Zeile)
{
    // The base calls this while the row is being appended, after the key has been fetched. The
    // preset K must stay one of the codes of the drop-down declared in the constructor.
    Zeile.fieldByName(QStringLiteral("NUMMER_MENG_EINH")).setAsInteger(0);
    Zeile.fieldByName(QStringLiteral("KUNDE_LIEFERANT_TYP")).setAsString(QStringLiteral("K"));
}

// --- currencies ------------------------------------------------------------------------------

TFWaehrung::TFWaehrung(QWidget* owner) : TFStammtabelle(owner)
{
    Tabelle_Einrichten(QStringLiteral("TFWaehrung"), QStringLiteral("Währungen"));
    // Sorted by the visible KZ, while NUMMER stays the key although neither grid nor strip shows
    // it.
    Daten_Setzen(QStringLiteral("WAEHRUNG"), QStringLiteral("NUMMER"), QStringLiteral("select * from WAEHRUNG order by KZ"));
    Nummer_Setzen(QStringLiteral("WAEHRUNG_NEXTNUMMER"));
    Oeffnungsfehler_Setzen(QStringLiteral("Problem beim Öffnen der Währungen."));
    Spalte(QStringLiteral("KZ"), QStringLiteral("Kennzeichen"), 10);
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 30);
    Spalte(QStringLiteral("FAKTOR"), QStringLiteral("Faktor zu Euro"), 12);
    Feld(QStringLiteral("KZ"), QStringLiteral("Kennzeichen"));
    Feld(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"));
    Feld(QStringLiteral("FAKTOR"), QStringLiteral("Faktor zu Euro"));
}

bool TFWaehrung::Loeschen_Bestaetigen()
{
    return frage(QStringLiteral("Möchten Sie die aktuell ausgewählte Währung wirklich löschen?"));
}

// --- tax rates ---------------------------------------------------------------------------------

TFUmsatzst::TFUmsatzst(QWidget* owner) : TFStammtabelle(owner)
{
    // The column list given to Daten_Setzen takes the place of the editors' fields: three editors,
    // but seven columns to write. A new editor for a further column therefore needs an entry in
    // that list too, or its value is left out of the columns to write.
    Tabelle_Einrichten(QStringLiteral("TFUmsatzst"), QStringLiteral("Steuersätze"));
    // the accounts are kept as they are (not shown)
    Daten_Setzen(QStringLiteral("UST_SATZ"), QStringLiteral("NUMMER"),
                 QStringLiteral("select * from UST_SATZ order by nummer"),
                 {QStringLiteral("PROZENT"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("UST_CODE"),
                  QStringLiteral("KONTO_INLAND"), QStringLiteral("KONTO_DRITTLAND"), QStringLiteral("KONTO_EGINLANDST"),
                  QStringLiteral("KONTO_EGIDENTNR")});
    Nummer_Setzen(QStringLiteral("UST_SATZ_NEXTNUMMER"));
    Leerlauf_Setzen(2000);
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Öffnen der Tabelle Steuersätze."));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"), 8);
    Spalte(QStringLiteral("PROZENT"), QStringLiteral("Prozent"), 8);
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 30);
    Spalte(QStringLiteral("UST_CODE"), QStringLiteral("FiBu-Code"), 8);
    Feld(QStringLiteral("PROZENT"), QStringLiteral("Prozent"));
    // Feld returns the editor, so the length can be limited at once: typing stops at 30 characters
    // here and at 2 for the code below.
    Feld(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"))->setMaxLength(30);
    Feld(QStringLiteral("UST_CODE"), QStringLiteral("FiBu-Code"))->setMaxLength(2);
    AdvGlowBtn_Edit = mv::vcl::button(this, QStringLiteral("AdvGlowBtn_Edit"), QStringLiteral("Bearbeiten"));
    // Position 2 lies behind "Hinzufügen" (0) and "Löschen" (1) and pushes "Speichern" to 3. The
    // number depends on the order in which the base fills the bar.
    Knopfleiste()->insertWidget(2, AdvGlowBtn_Edit);
    connect(AdvGlowBtn_Edit, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Bearbeiten(); }); });
}

void TFUmsatzst::Bearbeiten()
{
    // Without an open query or a row there is nothing to edit, and the click has no effect.
    if (!qry_Tabelle->active() || qry_Tabelle->isEmpty())
        return;
    // A row already being edited is left alone, so values typed before the click stay.
    if (!qry_Tabelle->isEditing())
        qry_Tabelle->edit();
    // The name is the one Feld gives its editor: "dbEdit_" and the field in capitals. If either
    // changes, nothing is found and the focus simply stays where it was.
    if (QWidget* w = pnlEditor->findChild<QWidget*>(QStringLiteral("dbEdit_PROZENT")))
        w->setFocus();
}

bool TFUmsatzst::Loeschen_Bestaetigen()
{
    return frage(QStringLiteral("Es können in verschiedenen Bereichen Daten mit diesem Steuersatz verknüpft sein. "
                                "Möchten Sie wirklich den Steuersatz \"")
                     + wert(qry_Tabelle, "BEZEICHNUNG") + QStringLiteral("\" löschen?"),
                 mv::vcl::MsgType::Warning);
}
