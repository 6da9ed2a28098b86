/*
 * Edits the delivery-note types in a grid, with two drop-downs for the font and background colour
 * of the current row. The constructor wires the query's events but opens nothing; doShow opens the
 * list. The calculated field BERVERWENDET marks a used type, and the handlers before edit and
 * delete test it, so buttons, grid and drop-downs meet the same check. Colours travel both ways:
 * moving to a row sets the boxes, and a choice in a box goes back through farbeSetzen, which puts
 * the row into editing first. The grid switches between row selection, which is read-only, and
 * cell editing.
 */
#include "admin/settings/flskundetypen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPixmap>
#include <QPushButton>

#include "admin/settings/rasterhilfen.h"
#include "core/data/datenzugriff.h"
#include "admin/settings/verwendung.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datensatzschreiben.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

// Red sits in the lowest byte, the reverse of the usual RRGGBB order: 255 gives pure red, 32768
// (0x008000) gives green 128, and 16711680 (0xFF0000) gives pure blue. Bits above the lowest 24
// are masked away, so each part stays within 0 to 255.
QColor _Farbe_Aus_Windows(int Wert)
{
    return QColor(Wert & 0xFF, (Wert >> 8) & 0xFF, (Wert >> 16) & 0xFF);
}

// The inverse of _Farbe_Aus_Windows for opaque colours; alpha is dropped. QColor(192, 192, 192)
// becomes 192 + 192 * 256 + 192 * 65536 = 12632256, the background a new type starts with.
int _Windows_Aus_Farbe(const QColor& Farbe)
{
    return Farbe.red() | (Farbe.green() << 8) | (Farbe.blue() << 16);
}

namespace {

// the sixteen standard colours of the drop-down
const QList<QPair<QString, QColor>>& farben()
{
    // Built once, on the first call, and shared by both drop-downs. The exact RGB values matter:
    // farbenZeigen looks a stored colour up by equality, so changing an entry here leaves rows
    // with the old value without a match.
    static const QList<QPair<QString, QColor>> f{
        {QStringLiteral("Schwarz"), QColor(0, 0, 0)},       {QStringLiteral("Kastanienbraun"), QColor(128, 0, 0)},
        {QStringLiteral("Grün"), QColor(0, 128, 0)},        {QStringLiteral("Olivgrün"), QColor(128, 128, 0)},
        {QStringLiteral("Marineblau"), QColor(0, 0, 128)},  {QStringLiteral("Violett"), QColor(128, 0, 128)},
        {QStringLiteral("Blaugrün"), QColor(0, 128, 128)},  {QStringLiteral("Grau"), QColor(128, 128, 128)},
        {QStringLiteral("Silber"), QColor(192, 192, 192)},  {QStringLiteral("Rot"), QColor(255, 0, 0)},
        {QStringLiteral("Hellgrün"), QColor(0, 255, 0)},    {QStringLiteral("Gelb"), QColor(255, 255, 0)},
        {QStringLiteral("Blau"), QColor(0, 0, 255)},        {QStringLiteral("Fuchsie"), QColor(255, 0, 255)},
        {QStringLiteral("Aquamarin"), QColor(0, 255, 255)}, {QStringLiteral("Weiß"), QColor(255, 255, 255)},
    };
    return f;
}

// Each entry carries its Windows colour number as item data. That lets farbenZeigen find the entry
// by the stored value and farbeSetzen write the number without knowing the colour's name.
QComboBox* farbliste(QWidget* eltern, const char* name)
{
    auto* b = benannt(new QComboBox(eltern), name);
    for (const auto& [text, farbe] : farben()) {
        QPixmap muster(16, 12);
        muster.fill(farbe);
        b->addItem(QIcon(muster), text, _Windows_Aus_Farbe(farbe));
    }
    b->setMaxVisibleItems(8);
    return b;
}

} // namespace

TFSystem_Einstellung_LSKundeTypen::TFSystem_Einstellung_LSKundeTypen(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystem_Einstellung_LSKundeTypen"),
                          QStringLiteral("Konfiguration - Lieferscheintypen Lieferschein an Kunde"))
{
    IBTransView->setObjectName(QStringLiteral("ta_Lokal"));
    Hinweis(QStringLiteral("Hinweis"),
            QStringLiteral("Definieren Sie hier die in Moltrevo verwendeten Typen für Lieferschein an Kunde. Der "
                           "Lieferscheintyp bestimmt, welche zusätzlichen Aktionen beim Ausführen bestimmter Prozesse im "
                           "Lieferschein gegebenenfalls durchgeführt werden bzw. wie sich der Lieferschein innerhalb "
                           "Moltrevo verhält. Rot gekennzeichnete Lieferscheintypen werden bereits verwendet und dürfen "
                           "daher nicht bearbeitet oder gelöscht werden."));
    btn_Hinzufuegen = Knopf("btn_Hinzufuegen", QStringLiteral("Hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
                            [this] { Hinzufuegen(); });
    btn_Bearbeiten = Knopf("btn_Bearbeiten", QStringLiteral("Bearbeiten"), QStringLiteral("Datensatz bearbeiten"),
                           [this] { Bearbeiten(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Daten löschen"), [this] { Loeschen(); });
    btn_Aktualisieren = Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), QStringLiteral("Daten neu laden"),
                              [this] { Aktualisieren(); });
    // BERVERWENDET is a grid column but stands in neither the select nor the field list; it is
    // added to the query further down as a calculated field.
    Liste_Einrichten("qry_Liste",
                     QStringLiteral("select lkt.NUMMER, lkt.TYP, lkt.BEZEICHNUNG, lkt.SCHRIFTFARBE, lkt.HINTERGRUNDFARBE "
                                    "from LIEFERSCHEIN_KUNDE_TYPEN lkt order by lkt.TYP"),
                     QStringLiteral("LIEFERSCHEIN_KUNDE_TYPEN"), QStringLiteral("NUMMER"),
                     {QStringLiteral("NUMMER"), QStringLiteral("TYP"), QStringLiteral("BEZEICHNUNG"),
                      QStringLiteral("SCHRIFTFARBE"), QStringLiteral("HINTERGRUNDFARBE")},
                     QStringLiteral("Problem beim Öffnen der Tabelle Lieferscheintypen."),
                     {{QStringLiteral("TYP"), QStringLiteral("Lieferscheintyp"), true, {}, 15},
                      {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Typbezeichnung"), true, {}, 30},
                      {QStringLiteral("SCHRIFTFARBE"), QStringLiteral("Schriftfarbe"), false, {}, 10},
                      {QStringLiteral("HINTERGRUNDFARBE"), QStringLiteral("Hintergrundfarbe"), false, {}, 10},
                      {QStringLiteral("BERVERWENDET"), QString(), false, {}, 0}});
    Liste(0).Nach_Post_Aktualisieren = false;
    // The column is there to carry the flag for the red drawing, so it is hidden from the user.
    if (auto* c = Liste(0).Grid->Columns().ColumnByName(QStringLiteral("BERVERWENDET")))
        c->SetVisible(false);
    _Raster_Rot_Wenn_Verwendet(Liste(0).Grid, QStringLiteral("BERVERWENDET"));
    auto* form = new QFormLayout;
    cbx_Schriftfarbe = farbliste(this, "cbx_Schriftfarbe");
    cbx_Hintergrundfarbe = farbliste(this, "cbx_Hintergrundfarbe");
    form->addRow(QStringLiteral("Schriftfarbe"), cbx_Schriftfarbe);
    form->addRow(QStringLiteral("Hintergrundfarbe"), cbx_Hintergrundfarbe);
    Seitenlayout()->addLayout(form);
    // The signal activated fires on a user's choice and not on setCurrentIndex, so setting the
    // boxes from the row does not come back as a change.
    connect(cbx_Schriftfarbe, &QComboBox::activated, this, [this] { farbeSetzen("SCHRIFTFARBE", cbx_Schriftfarbe); });
    connect(cbx_Hintergrundfarbe, &QComboBox::activated, this,
            [this] { farbeSetzen("HINTERGRUNDFARBE", cbx_Hintergrundfarbe); });

    mv::db::Query* q = Liste();
    q->addCalculatedField(QStringLiteral("BERVERWENDET"), mv::db::FieldType::String, 1);
    // Runs a usage count for each row it calculates, looked up by the type's text and not by its
    // number. One use is enough for "J"; a count of 0 gives "N".
    q->onCalcFields = [this](mv::db::DataSet& d) {
        const bool verwendet = _Get_LieferscheinTyp_AnzahlVerwendet(d.fieldByName(QStringLiteral("TYP")).asString()) >= 1;
        d.fieldByName(QStringLiteral("BERVERWENDET")).setAsString(verwendet ? QStringLiteral("J") : QStringLiteral("N"));
    };
    // The key is fetched as soon as the row is appended, not when it is posted. Both colours start
    // on values that the drop-downs contain: 0 is "Schwarz" and 12632256 is "Silber".
    q->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("SP_GEN_LS_KUNDE_TYPEN_ID")));
        d.fieldByName(QStringLiteral("TYP")).setAsString(QString());
        d.fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QString());
        d.fieldByName(QStringLiteral("SCHRIFTFARBE")).setAsInteger(0);
        d.fieldByName(QStringLiteral("HINTERGRUNDFARBE")).setAsInteger(12632256);
    };
    // a type in use is refused silently, from wherever the edit comes
    q->beforeEdit = [](mv::db::DataSet& d) {
        // Tests for "not N" instead of "J", so a flag that is empty or not yet calculated also
        // blocks the edit. Bearbeiten and farbeSetzen catch the Abort.
        if (d.fieldByName(QStringLiteral("BERVERWENDET")).asString() != QLatin1String("N"))
            throw mv::db::Abort();
    };
    q->beforeDelete = [](mv::db::DataSet& d) {
        if (d.fieldByName(QStringLiteral("BERVERWENDET")).asString() != QLatin1String("N"))
            throw mv::db::Abort();
    };
    // The drop-downs are not bound to the dataset, so they have to be set again after each move to
    // another row and after opening.
    q->afterScroll = [this](mv::db::DataSet&) { farbenZeigen(); };
    q->afterOpen = [this](mv::db::DataSet&) { farbenZeigen(); };
    // A successful post ends the cell editing that Hinzufuegen or Bearbeiten switched on.
    q->afterPost = [this](mv::db::DataSet&) { _Set_Zeilenauswahl(true); };
    // Until the first post the grid is not read-only, so beforeEdit is what keeps used types
    // unchanged.
    _Set_Zeilenauswahl(false);
}

void TFSystem_Einstellung_LSKundeTypen::FormCreate()
{
    // the list is opened when the page is shown
}

// Opens the list only while it is closed; showing the page again keeps the current row and a
// pending edit.
void TFSystem_Einstellung_LSKundeTypen::doShow()
{
    TFEinstellungsseite::doShow();
    if (!Liste()->active())
        _Daten_Oeffnen();
}

// Turns an exception from the base page's opening into a message and false, so it does not travel
// up into the show event. The message text is the one given to Liste_Einrichten.
bool TFSystem_Einstellung_LSKundeTypen::_Daten_Oeffnen()
{
    try {
        return TFEinstellungsseite::_Daten_Oeffnen();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFSystem_Einstellung_LSKundeTypen._Daten_Oeffnen"),
                                        Listen().first().Fehlertext, QString(), &e);
        return false;
    }
}

int TFSystem_Einstellung_LSKundeTypen::_Get_LieferscheinTyp_AnzahlVerwendet(const QString& Typ)
{
    return Verwendung::LieferscheinTyp(IBTransView, Typ);
}

// Changes just the RowSelect bit and keeps the grid's other options. ReadOnly follows the same
// flag, so a grid that selects whole rows cannot be edited.
void TFSystem_Einstellung_LSKundeTypen::_Set_Zeilenauswahl(bool Zeilenauswahl)
{
    mv::comp::TwowDBGrid* g = Liste(0).Grid;
    const mv::comp::TwowDBGridOptions o = g->Options();
    g->SetOptions(Zeilenauswahl ? (o | mv::comp::RowSelect) : (o & ~mv::comp::TwowDBGridOptions(mv::comp::RowSelect)));
    g->ReadOnly = Zeilenauswahl;
    g->update();
}

void TFSystem_Einstellung_LSKundeTypen::farbenZeigen()
{
    mv::db::Query* q = Liste();
    const bool zeile = q->active() && !q->isEmpty();
    // While the flag is set farbeSetzen returns at once, so showing a row cannot put it into
    // editing.
    m_zeigen = true;
    // Index -1 leaves a box blank. That happens without a row, and also for a stored colour
    // outside the sixteen, whose value in the record stays as it is.
    for (auto [box, feld] : {std::pair{cbx_Schriftfarbe, "SCHRIFTFARBE"}, {cbx_Hintergrundfarbe, "HINTERGRUNDFARBE"}})
        box->setCurrentIndex(zeile ? box->findData(q->fieldByName(QLatin1String(feld)).asInteger()) : -1);
    m_zeigen = false;
}

void TFSystem_Einstellung_LSKundeTypen::farbeSetzen(const char* Feld, QComboBox* Box)
{
    mv::db::Query* q = Liste();
    if (m_zeigen || !q->active() || q->isEmpty())
        return;
    // edit() runs beforeEdit, which throws Abort for a used type. By then the box already displays
    // the new choice, so the stored colour has to be shown again.
    try {
        if (!q->isEditing())
            q->edit();
    } catch (const mv::db::Abort&) {
        farbenZeigen();
        return;
    }
    q->fieldByName(QLatin1String(Feld)).setAsInteger(Box->currentData().toInt());
}

void TFSystem_Einstellung_LSKundeTypen::Hinzufuegen()
{
    if (!Liste()->active())
        return;
    // Has to come before the append, because the grid is read-only after an earlier post.
    _Set_Zeilenauswahl(false);
    Liste()->append();
}

void TFSystem_Einstellung_LSKundeTypen::Bearbeiten()
{
    mv::db::Query* q = Liste();
    if (!q->active() || q->isEmpty())
        return;
    _Set_Zeilenauswahl(false);
    // Abort here means that the type is in use; the refusal stays without a message and the row is
    // left unedited.
    try {
        q->edit();
    } catch (const mv::db::Abort&) {
    }
}

// Counts the uses again at the click instead of reading the row's flag, and explains a refusal,
// which the silent beforeDelete does not. Any answer other than Yes keeps the row.
void TFSystem_Einstellung_LSKundeTypen::Loeschen()
{
    mv::db::Query* q = Liste();
    if (!q->active() || q->isEmpty())
        return;
    if (_Get_LieferscheinTyp_AnzahlVerwendet(q->fieldByName(QStringLiteral("TYP")).asString()) < 1) {
        if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diesen Lieferscheintyp wirklich löschen?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
            == mv::vcl::mrYes)
            q->deleteRecord();
    } else {
        mv::vcl::messageDlg(QStringLiteral("Dieser Lieferscheintyp wird bereits verwendet\r\nund kann daher nicht gelöscht "
                                           "werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
}

void TFSystem_Einstellung_LSKundeTypen::Aktualisieren()
{
    _Daten_Aktualisieren();
}

// Reached from the settings window's save button through Seite_Speichern. The outcome is shown to
// the user and not returned, so the caller cannot tell a refused row from a posted one.
void TFSystem_Einstellung_LSKundeTypen::_Daten_Speichern()
{
    mv::db::Query* q = Liste();
    // kept with the page's changes until it saves
    _Ergebnis_Zeigen(datensatz::satzSchreiben(q), QStringLiteral("TFSystem_Einstellung_LSKundeTypen._Daten_Speichern"));
}
