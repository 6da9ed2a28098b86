/*
 * Shows a master list of groups with an editable detail list of elements, and writes back the tick
 * and order of each element. The base window calls gruppen and elemente for its rows; elemente
 * also keeps what it read in m_elemente, the base onto which grid values are laid before saving.
 * Saving goes two ways, the whole grid through _Elemente_Speichern or a single row through
 * Detail_Schreiben, and both use the same conversion and the same service call. m_elemente has to
 * belong to the group now shown, since both ways look up elements in it by DMS_GRUPPEN_NR.
 */
#include "documents/archive/fenster/fgruppenstamm.h"

#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/screen.h"

namespace {
// The two field names differ by a single letter: the first keys the group list, the second the
// element list. Mixing them up compiles but finds no such field.
const QString Stammfeld = QStringLiteral("DMS_GRUPPE_NR");
const QString Elementfeld = QStringLiteral("DMS_GRUPPEN_NR");

// the tick and order of a row into its element; an order that is no number
// keeps the one read
void uebernehmen(TDMSElementGruppe& e, const QString& Zuordnung, const QString& Reihenfolge)
{
    // Only an exact capital J counts as ticked; empty text, a small j or anything else becomes N.
    e.ZUORDNUNG = Zuordnung == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N");
    bool zahl = false;
    const int r = Reihenfolge.trimmed().toInt(&zahl);
    // Spaces around the number are accepted, so " 20 " gives 20, while "2a" or an empty cell
    // leaves REIHENFOLGE untouched.
    if (zahl)
        e.REIHENFOLGE = r;
}
}

TFStamm_Elemente_Gruppen::TFStamm_Elemente_Gruppen(QWidget* owner)
    : TFListenfenster(owner), m_dienst(new TDMSGruppenStamm(this))
{
    Liste_Einrichten(QStringLiteral("TFStamm_Elemente_Gruppen"), QStringLiteral("DMS - Gruppen-Stamm / Elemente"),
                     QStringLiteral("Die Stammgruppen des Archivs und die ihnen zugeordneten Gruppen."));
    setObjectName(QStringLiteral("FStamm_Elemente_Gruppen"));
    // the archive module opens it modally, as a window of its own
    setFormStyle(mv::vcl::FormStyle::Normal);
    Zeilen_Aus([this] { return gruppen(); });
    Schluessel_Setzen(QStringLiteral("DMS_STAMM_GRUPPEN"), Stammfeld);
    // the groups themselves are kept elsewhere: the list only reads them
    Aktion_Anbieten(Action_Loeschen, false);
    Spalte(Stammfeld, QStringLiteral("Nummer"));
    Spalte(QStringLiteral("DMS_GRUPPEN_KZ"), QStringLiteral("Kennzeichen"));
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 40);
    // A second name for the base window's own grid, not another grid; the same holds for the
    // refresh button and grd_Elemente below.
    grd_Gruppen = grd_Liste;
    grd_Gruppen->setObjectName(QStringLiteral("grd_Gruppen"));
    btn_GruppenAktualisieren = btn_Aktualisieren;
    btn_GruppenAktualisieren->setObjectName(QStringLiteral("btn_GruppenAktualisieren"));
    btn_GruppenAktualisieren->setToolTip(QStringLiteral("Speichern & Aktualisieren"));

    // every other group is an element row: no rows added or removed here
    Details_Einrichten(
        "grd_Elemente", Elementfeld, [this](const QString& stamm) { return elemente(stamm); },
        {QStringLiteral("ZUORDNUNG"), QStringLiteral("REIHENFOLGE")}, false, nullptr, nullptr);
    btn_DetailNeu->hide();
    btn_DetailLoeschen->hide();
    grd_Elemente = grd_Details;
    // the key of a row (the in-place editor finds its record by it)
    Detail_Spalte(Elementfeld, QStringLiteral("Nummer"))->SetVisible(false);
    mv::comp::TwowDBGridColumn* haken = Detail_Spalte(QStringLiteral("ZUORDNUNG"), QStringLiteral("Zuordnung"));
    haken->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    Detail_Spalte(QStringLiteral("REIHENFOLGE"), QStringLiteral("Reihenfolge"));
    Detail_Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 40);
    btn_ElementeAktualisieren =
        Detail_Knoepfe->Knopf("btn_ElementeAktualisieren", QStringLiteral("Aktualisieren"),
                              [this] { _Elemente_Speichern(); }, QStringLiteral("Speichern & Aktualisieren"));
}

std::optional<QList<QVariantMap>> TFStamm_Elemente_Gruppen::gruppen()
{
    const TErgebnis<QList<TDMSStammGruppe>> r = m_dienst->_Gruppen_Lesen();
    // nullopt tells a failed read apart from an empty list, which means that there are no groups.
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFStamm_Elemente_Gruppen._Gruppen_Oeffnen")))
        return std::nullopt;
    QList<QVariantMap> zeilen;
    for (const TDMSStammGruppe& g : *r)
        zeilen << QVariantMap{{Stammfeld, g.DMS_GRUPPE_NR},
                              {QStringLiteral("DMS_GRUPPEN_KZ"), g.DMS_GRUPPEN_KZ},
                              {QStringLiteral("BEZEICHNUNG"), g.BEZEICHNUNG}};
    return zeilen;
}

std::optional<QList<QVariantMap>> TFStamm_Elemente_Gruppen::elemente(const QString& Stamm)
{
    // Cleared before anything can fail, so that elements of the group shown before can't be saved
    // under the new one.
    m_elemente.clear();
    const int stamm = Stamm.toInt();
    // Text that is empty or no number converts to 0 and gives an empty list without asking the
    // service.
    if (stamm <= 0)
        return QList<QVariantMap>{};
    const TErgebnis<QList<TDMSElementGruppe>> r = m_dienst->_Elemente_Laden(stamm);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFStamm_Elemente_Gruppen._Elemente_Laden")))
        return QList<QVariantMap>{};
    m_elemente = *r;
    QList<QVariantMap> zeilen;
    for (const TDMSElementGruppe& e : std::as_const(m_elemente))
        zeilen << QVariantMap{{Elementfeld, e.DMS_GRUPPEN_NR},
                              {QStringLiteral("NUMMER"), e.NUMMER},
                              {QStringLiteral("ZUORDNUNG"), e.ZUORDNUNG},
                              {QStringLiteral("REIHENFOLGE"), e.REIHENFOLGE},
                              {QStringLiteral("BEZEICHNUNG"), e.BEZEICHNUNG}};
    return zeilen;
}

void TFStamm_Elemente_Gruppen::_Gruppen_Oeffnen()
{
    Aktualisieren();
}

void TFStamm_Elemente_Gruppen::_Elemente_Laden()
{
    Details_Lesen();
}

QList<TDMSElementGruppe> TFStamm_Elemente_Gruppen::elementeAusGitter()
{
    // Starts from the elements as read, so fields the grid doesn't edit keep their values, and an
    // element without a grid row is still in the result.
    QList<TDMSElementGruppe> liste = m_elemente;
    // Posts an open edit first, so that the walk reads the value just typed.
    if (mem_Details->isEditing())
        mem_Details->post();
    // The walk moves the data set's cursor, so the user's row is remembered and set again
    // afterwards; on an empty set there is no row to return to.
    const int gemerkt = mem_Details->recNo();
    mem_Details->first();
    while (!mem_Details->eof()) {
        const int nr = mem_Details->fieldByName(Elementfeld).asInteger();
        for (TDMSElementGruppe& e : liste) {
            if (e.DMS_GRUPPEN_NR != nr)
                continue;
            uebernehmen(e, mem_Details->fieldByName(QStringLiteral("ZUORDNUNG")).asString(),
                        mem_Details->fieldByName(QStringLiteral("REIHENFOLGE")).asString());
        }
        mem_Details->next();
    }
    if (gemerkt > 0)
        mem_Details->setRecNo(gemerkt);
    return liste;
}

bool TFStamm_Elemente_Gruppen::_Elemente_Speichern()
{
    const int stamm = Details_Master().toInt();
    // With no group chosen there is nothing to store, and that counts as success.
    if (stamm <= 0)
        return true;
    QList<TDMSElementGruppe> liste;
    // Reading the grid posts and can raise an error; guarded then returns false and nothing
    // reaches the service.
    if (!mv::vcl::guarded([&] { liste = elementeAusGitter(); }))
        return false;
    const bool gebucht = _Ergebnis_Zeigen(m_dienst->_Elemente_Speichern(stamm, liste),
                                          QStringLiteral("TFStamm_Elemente_Gruppen._Elemente_Speichern"));
    if (!gebucht)
        return false;
    // Takes over the list as it stands after the service call, and only once that has succeeded.
    m_elemente = liste;
    // stored: the marks of the rows changed are forgotten, both lists read again
    Details_Verwerfen();
    Aktualisieren();
    return true;
}

TErgebnis<> TFStamm_Elemente_Gruppen::Detail_Schreiben(const TZeile& Zeile, TAenderung::Art Art)
{
    Q_UNUSED(Art)
    // a row written on its own (answering the question on leaving the group
    // or closing): the service takes just that element
    const int stamm = Details_Master().toInt();
    const int nr = Zeile.value(Elementfeld).toInt();
    // Held by reference, so that a successful write can update the entry in m_elemente.
    for (TDMSElementGruppe& gelesen : m_elemente) {
        if (gelesen.DMS_GRUPPEN_NR != nr)
            continue;
        // Changes go into a copy: if N with order 10 was read and the row says J and 20, the copy
        // is sent with J and 20, and after a failure m_elemente still holds N and 10.
        TDMSElementGruppe e = gelesen;
        uebernehmen(e, Zeile.value(QStringLiteral("ZUORDNUNG")).toString(),
                    Zeile.value(QStringLiteral("REIHENFOLGE")).toString());
        QList<TDMSElementGruppe> eines{e};
        TErgebnis<> ergebnis = m_dienst->_Elemente_Speichern(stamm, eines);
        if (ergebnis)
            gelesen = eines.first();
        return ergebnis;
    }
    // No element has this number, so the service isn't called and a default-built result goes
    // back.
    return {};
}
