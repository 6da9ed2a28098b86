/*
 * Lists the rows of SAMMELKOSTENST and edits the current one in a detail panel. zeileZeigen copies
 * the row into the inputs and into m_nummer, m_sammelNummer and m_bezeichnung; bearbeitet() finds
 * a pending edit by comparing the inputs with these. Moving to another row, reloading, adding and
 * closing first try to save such an edit through _Speichern, which leaves the writing to m_dienst.
 * Abfrage_Bilden remembers the shown row and Geladen returns to it.
 */
#include "partners/kunden/fsammelkostenst.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "partners/kunden/sammelkostenst.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFSammelKostenSt::TFSammelKostenSt(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFSammelKostenSt"), QStringLiteral("Sammelkostenstellen"),
                     QStringLiteral("Sammelkostenstellen fassen Kostenstellen zusammen, um sie an die "
                                    "integrierte Planung oder an externe Planungssoftware (Schnittstellen) "
                                    "zu übergeben."));
    Abfrage_Setzen(QStringLiteral("select sk.NUMMER, sk.SAMMELKOSTENST_NUMMER, sk.SAMMELKOSTENST_BEZEICHNUNG from "
                                  "SAMMELKOSTENST sk"));
    // NUMMER is the key that m_nummer holds; SAMMELKOSTENST_NUMMER is the number the user sees and
    // edits.
    Schluessel_Setzen(QStringLiteral("SAMMELKOSTENST"), QStringLiteral("NUMMER"));
    resize(720, 480);
    // The members assigned from the base window's ones are second pointers to the same objects, so
    // renaming them renames the base's objects. ta_Aendern has to be set before m_dienst is built
    // with it.
    ta_Aendern = ta_Schreiben;
    ta_Aendern->setObjectName(QStringLiteral("ta_Aendern"));
    m_dienst = std::make_unique<TSammelKostenStDienst>(ta_Aendern);
    qry_Sammelkostenstellen = qry_Liste;
    qry_Sammelkostenstellen->setObjectName(QStringLiteral("qry_Sammelkostenstellen"));
    ds_Sammelkostenstellen = ds_Liste;
    ds_Sammelkostenstellen->setObjectName(QStringLiteral("ds_Sammelkostenstellen"));
    grd_Sammelkostenstellen = grd_Liste;
    grd_Sammelkostenstellen->setObjectName(QStringLiteral("grd_Sammelkostenstellen"));
    grd_Sammelkostenstellen->MultiSelect = false;
    Spalte(QStringLiteral("SAMMELKOSTENST_NUMMER"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("SAMMELKOSTENST_BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 40);
    // "Hinzufügen" and "Löschen" are the window's own; no print, no export
    Action_Neu->setText(QStringLiteral("Hinzufügen"));
    btn_Hinzufuegen = btn_Neu;
    btn_Hinzufuegen->setObjectName(QStringLiteral("btn_Hinzufuegen"));
    Aktion_Anbieten(Action_Neu, true);
    for (QAction* a : {Action_Aendern, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    grp_Detail = benannt(new QGroupBox(QStringLiteral("Detail"), this), "grp_Detail");
    auto* felder = new QFormLayout(grp_Detail);
    edt_Nummer = benannt(new QLineEdit(grp_Detail), "edt_Nummer");
    edt_Bezeichnung = benannt(new QLineEdit(grp_Detail), "edt_Bezeichnung");
    edt_Bezeichnung->setMaxLength(50);
    felder->addRow(QStringLiteral("Nummer"), edt_Nummer);
    felder->addRow(QStringLiteral("Bezeichnung"), edt_Bezeichnung);
    btn_Speichern = fensterbau::knopf(grp_Detail, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    felder->addRow(QString(), btn_Speichern);
    Seitenbereich_Setzen(grp_Detail, true);

    connect(btn_Speichern, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // _Speichern also returns true when nothing is pending, so the button then just
            // reloads the list. After a refusal there is no reload and the inputs stay.
            if (_Speichern())
                _Sammelkostenstellen_Ermitteln(false);
        });
    });
    // The query already stands on the new row while m_nummer still holds the one left. Going from
    // row 7 to row 9 saves 7, then zeileZeigen loads 9, whether or not the save was accepted. A
    // new entry is not saved here but given up.
    qry_Sammelkostenstellen->afterScroll = [this](mv::db::DataSet&) {
        // a pending edit is saved before another row is shown
        if (!m_neu && m_nummer > 0 && bearbeitet()
            && qry_Sammelkostenstellen->fieldByName(QStringLiteral("NUMMER")).asInteger() != m_nummer)
            _Speichern();
        zeileZeigen();
    };
}

TFSammelKostenSt::~TFSammelKostenSt() = default;

void TFSammelKostenSt::doClose(mv::vcl::CloseAction& action)
{
    // The result is not looked at, so a refused save does not keep the window open. ta_Aendern is
    // finished last because this save still needs it.
    if (bearbeitet())
        _Speichern();
    TFListenfenster::doClose(action);
    fensterbau::abschliessen(ta_Aendern);
}

void TFSammelKostenSt::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Esc drops a pending edit
    if (args.key == Qt::Key_Escape && bearbeitet()) {
        args.handled = true;
        m_neu = false;
        zeileZeigen();
        return;
    }
    TFListenfenster::keyDown(args);
}

namespace {
// the label each failing step of the service has always been reported under
QString routineFuer(const QString& Meldung)
{
    static const struct {
        const char* meldung;
        const char* routine;
    } routinen[] = {
        {"Problem beim Ermitteln einer neuen Sammelkostenstelle.", "TFSammelKostenSt._Neue_Id"},
        {"Problem beim Prüfen der zu ändernden Sammelkostestelle.", "TFSammelKostenSt._Sammelkostenstelle_Wird_Verwendet"},
        {"Problem beim Anpassen der Sammelkostenstelle in Kostenstellen.", "TFSammelKostenSt._Kostenstellen_Anpassen"},
        {"Problem beim Ermitteln der Sammelkostenstellen.", "TFSammelKostenSt._Sammelkostenstelle_Loeschen"},
        {"Problem beim Zurücksetzen der Sammelkostenstelle in Kostenstellen.",
         "TFSammelKostenSt._Kostenstellen_Zuruecksetzen"},
    };
    // The message is compared letter for letter, so a wording changed in the service gets the
    // plain class name as its label. fromUtf8 is needed for the umlauts in the table.
    for (const auto& r : routinen)
        if (Meldung == QString::fromUtf8(r.meldung))
            return QLatin1String(r.routine);
    return QStringLiteral("TFSammelKostenSt");
}

// the service's answer: a number in use as a warning, the other refusals
// as notes, an error under its step's label
bool zeigen(const TErgebnisBasis& r)
{
    if (r.art() == TErgebnisBasis::Abgelehnt && r.Meldung() != TSammelKostenStDienst::_Meldung_Nummer_Verwendet())
        return _Hinweis_Zeigen(r);
    return _Ergebnis_Zeigen(r, routineFuer(r.Meldung()));
}
} // namespace

bool TFSammelKostenSt::bearbeitet() const
{
    // A new entry counts as pending even with both inputs empty. Spaces typed around the number
    // are ignored, so " 12 " equals "12", but a space added to the designation is an edit.
    return m_neu || edt_Nummer->text().trimmed() != m_sammelNummer || edt_Bezeichnung->text() != m_bezeichnung;
}

void TFSammelKostenSt::zeileZeigen()
{
    m_neu = false;
    const bool da = qry_Sammelkostenstellen->active() && !qry_Sammelkostenstellen->isEmpty();
    m_nummer = da ? qry_Sammelkostenstellen->fieldByName(QStringLiteral("NUMMER")).asInteger() : 0;
    m_sammelNummer = da ? qry_Sammelkostenstellen->fieldByName(QStringLiteral("SAMMELKOSTENST_NUMMER")).asString() : QString();
    m_bezeichnung = da ? qry_Sammelkostenstellen->fieldByName(QStringLiteral("SAMMELKOSTENST_BEZEICHNUNG")).asString()
                       : QString();
    edt_Nummer->setText(m_sammelNummer);
    edt_Bezeichnung->setText(m_bezeichnung);
    grp_Detail->setTitle(da ? QStringLiteral("Detail '") + m_sammelNummer + QStringLiteral(" | ") + m_bezeichnung
                                  + QLatin1Char('\'')
                            : QStringLiteral("Detail"));
    btn_Loeschen->setEnabled(da);
}

void TFSammelKostenSt::_Sammelkostenstellen_Ermitteln(bool Speichern)
{
    if (Speichern && bearbeitet() && !_Speichern())
        return;
    Aktualisieren();
}

bool TFSammelKostenSt::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (bearbeitet() && !_Speichern())
        return false;
    // Taken after the save, so that a new entry just stored is shown again: with id 12, m_merken
    // becomes 12 and Geladen looks for that row.
    m_merken = m_nummer;
    return TFListenfenster::Abfrage_Bilden(Sql, Werte);
}

void TFSammelKostenSt::Geladen()
{
    // the shown row again, else the first one; list and detail panel agree
    const QString nummer = QStringLiteral("NUMMER");
    // Locate moves the grid while the condition is being tested. The first row is taken when none
    // was remembered or the remembered one is gone; with an empty list zeileZeigen clears the
    // panel.
    if (grd_Sammelkostenstellen->Count() > 0
        && (m_merken <= 0 || !grd_Sammelkostenstellen->Locate(nummer, QString::number(m_merken))))
        grd_Sammelkostenstellen->Locate(nummer, grd_Sammelkostenstellen->GetAsStringByIndex(0, nummer));
    zeileZeigen();
}

void TFSammelKostenSt::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // A reload could save half-typed text through Abfrage_Bilden, so a change reported during an
    // edit is not passed on.
    if (!bearbeitet())
        TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

bool TFSammelKostenSt::_Speichern()
{
    // Here true means that the caller may go on, not that something was written. m_nummer is 0
    // while no row is shown.
    if (!bearbeitet() || m_nummer <= 0)
        return true;
    const TErgebnis<> r = m_dienst->_Sammelkostenstelle_Speichern(m_nummer, edt_Nummer->text(), edt_Bezeichnung->text());
    if (!zeigen(r)) {
        // a refused number drops the edit as the window always did
        return false;
    }
    // Only a successful save moves the comparison values on; after a refusal bearbeitet() stays
    // true.
    m_neu = false;
    m_sammelNummer = edt_Nummer->text().trimmed();
    m_bezeichnung = edt_Bezeichnung->text();
    return true;
}

void TFSammelKostenSt::Hinzufuegen()
{
    if (bearbeitet() && !_Speichern())
        return;
    const TErgebnis<int> neu = m_dienst->_Neue_Id();
    if (!zeigen(neu) || *neu <= 0)
        return;
    const int id = *neu;
    // The query stays on its old row, which is how Esc can bring that row back.
    m_nummer = id;
    m_neu = true;
    m_sammelNummer.clear();
    m_bezeichnung.clear();
    edt_Nummer->clear();
    edt_Bezeichnung->clear();
    grp_Detail->setTitle(QStringLiteral("Detail"));
    edt_Nummer->setFocus();
}

void TFSammelKostenSt::Satz_Loeschen(const QString& Schluessel)
{
    m_neu = false;
    const int nummer = Schluessel.toInt();
    const TErgebnis<> r =
        _Mit_Rueckfrage([&](bool ja) { return m_dienst->_Sammelkostenstelle_Loeschen(nummer, ja); },
                        QStringLiteral("TFSammelKostenSt._Sammelkostenstelle_Loeschen"));
    if (zeigen(r)) {
        // With 0, _Speichern returns at once instead of writing leftover input to the deleted row,
        // and Geladen goes to the first row instead of looking for the deleted one.
        m_nummer = 0;
        _Sammelkostenstellen_Ermitteln(false);
    }
}
