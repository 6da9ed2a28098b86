// The forwarding-agent order picker and overview with their shared filters.
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/listenfenster.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shipping/spedauf/dataspeditionsauftrag.h"
#include "shipping/spedauf/fspeditionsauftrag.h"

using fensterbau::benannt;
using lieferschein_intern::TAbfrage;

// Builds the query for the forwarding-agent orders and the two windows that show its result, a
// modal picker and an overview. Both inherit the path of the data: showing the window calls
// _Get_Speditionsauftraege, the base's refresh asks Abfrage_Bilden for the SQL, which turns the
// current filter controls into text and bound values, and Geladen then marks the deleted orders
// and records the success. The subclasses differ only in what accepting a row does. This function
// touches no window, and an empty filter field adds no condition.
TAbfrage speditionsauftraegeAbfrage(const TSpeditionsauftragFilter& f)
{
    TAbfrage a;
    // The fixed condition on NUMMER gives the statement its "where", so each filter below can
    // simply append an "and". The names in a.Werte must match the placeholders exactly.
    a.Sql = QStringLiteral("select spa.NUMMER, spa.KUNDE_NUMMER, spa.KUNDE_SUCHNAME, spa.KUNDE_NAME, spa.KUNDE_BEZEICHNUNG, "
                           "spa.KUNDE_STRASSE, spa.KUNDE_PLZ_ORT, spa.SPEDITION_NAME, spa.SPEDITION_BEZEICHNUNG, "
                           "spa.SPEDITION_STRASSE, spa.SPEDITION_PLZ_ORT, spa.SY_ERSTELLT_AM, spa.SY_ERSTELLT_VON, "
                           "spa.SY_GELOESCHT from SPEDAUF spa where (spa.NUMMER > 0)");
    // The number is trimmed before the test, so a field holding only blanks does not filter.
    if (!f.Nummer.trimmed().isEmpty()) {
        a.Sql += QStringLiteral("  and (spa.NUMMER = :NUMMER)");
        a.Werte.insert(QStringLiteral("NUMMER"), f.Nummer.trimmed());
    }
    if (f.Von.isValid()) {
        a.Sql += QStringLiteral("  and (spa.SY_ERSTELLT_AM >= :VON)");
        a.Werte.insert(QStringLiteral("VON"), QDateTime(f.Von, QTime(0, 0)));
    }
    // The end date includes its whole day. With 5 March as the end, the bound value is 5 March
    // 23:59:59.999, and an order created that day at 16:30 is listed; a bound of midnight would
    // drop it. The start date is bound at 0:00 for the same reason.
    if (f.Bis.isValid()) {
        a.Sql += QStringLiteral("  and (spa.SY_ERSTELLT_AM <= :BIS)");
        a.Werte.insert(QStringLiteral("BIS"), QDateTime(f.Bis, QTime(23, 59, 59, 999)));
    }
    if (!f.KundenNr.trimmed().isEmpty()) {
        a.Sql += QStringLiteral("  and (spa.KUNDE_NUMMER = :KUNDE)");
        a.Werte.insert(QStringLiteral("KUNDE"), f.KundenNr.trimmed());
    }
    // Matches the beginning of the name: "Mei" finds "Meier" but not "Obermeier". Unlike the
    // numbers, the names are not trimmed, so a leading blank is part of the search.
    if (!f.KundenName.isEmpty()) {
        a.Sql += QStringLiteral("  and (spa.KUNDE_NAME starting with :KNAME)");
        a.Werte.insert(QStringLiteral("KNAME"), f.KundenName);
    }
    if (!f.SpeditionName.isEmpty()) {
        a.Sql += QStringLiteral("  and (spa.SPEDITION_NAME starting with :SNAME)");
        a.Werte.insert(QStringLiteral("SNAME"), f.SpeditionName);
    }
    // Ticking the box drops this condition, so the list then holds deleted and other orders
    // together, not the deleted ones alone.
    if (!f.Geloescht)
        a.Sql += QStringLiteral("  and (spa.SY_GELOESCHT <> 'J')");
    a.Sql += QStringLiteral(" order by spa.NUMMER desc");
    return a;
}

TSpeditionsauftragListeBasis::TSpeditionsauftragListeBasis(QWidget* owner, const QString& klasse, const QString& titel)
    : TFListenfenster(owner)
{
    Liste_Einrichten(klasse, titel,
                     QStringLiteral("Wählen Sie aus der Liste der Speditionsaufträge den gewünschten "
                                    "Speditionsauftrag aus."));
    setObjectName(klasse);
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(1100, 600);
    _DataSpeditionsauftrag();
    QWidget* fp = pnl_Filter;
    auto* g = new QGridLayout();
    // Puts a label in column s and its field in s + 1. The calls below use columns 0 and 1, which
    // leaves 2 and 3 to the dates and the check box.
    auto feld = [&](int z, int s, const QString& titelText, const char* name) {
        g->addWidget(new QLabel(titelText, fp), z, s);
        auto* e = benannt(new QLineEdit(fp), name);
        g->addWidget(e, z, s + 1);
        return e;
    };
    edt_SpeditionsauftragNr = feld(0, 0, QStringLiteral("Speditions-\r\nauftragsnummer"), "edt_SpeditionsauftragNr");
    edt_KundenNr = feld(1, 0, QStringLiteral("Kunde Nummer"), "edt_KundenNr");
    edt_KundenName = feld(2, 0, QStringLiteral("Kunde Name"), "edt_KundenName");
    edt_SpeditionName = feld(3, 0, QStringLiteral("Spedition Name"), "edt_SpeditionName");
    g->addWidget(new QLabel(QStringLiteral("Datum von"), fp), 0, 2);
    dtp_DatumSpedAufVon = fensterbau::datumsfeld(fp, "dtp_DatumSpedAufVon");
    g->addWidget(dtp_DatumSpedAufVon, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("bis"), fp), 1, 2);
    dtp_DatumSpedAufBis = fensterbau::datumsfeld(fp, "dtp_DatumSpedAufBis");
    g->addWidget(dtp_DatumSpedAufBis, 1, 3);
    chbx_Geloescht = benannt(new QCheckBox(QStringLiteral("Gelöscht"), fp), "chbx_Geloescht");
    g->addWidget(chbx_Geloescht, 2, 3);
    btn_FilterLoeschen = fensterbau::knopf(fp, "btn_FilterLoeschen", QStringLiteral("Filter löschen"));
    g->addWidget(btn_FilterLoeschen, 1, 4);
    // "Aktualisieren" follows at the end of the filter row
    Filterleiste()->addLayout(g);

    // Both pointers name the same grid, so a change through one shows in the other. The base keeps
    // working with grd_Liste, the subclasses use the second name.
    wowgrd_Speditionsauftraege = grd_Liste;
    grd_Liste->setObjectName(QStringLiteral("wowgrd_Speditionsauftraege"));
    // Each field name must occur in the select list of speditionsauftraegeAbfrage. NUMMER and
    // SY_GELOESCHT are also read from the grid by name when a row is taken or coloured.
    for (const auto& [feldname, titelText] : std::initializer_list<std::pair<const char*, QString>>{
             {"NUMMER", QStringLiteral("Speditionsauftrag~Nummer")},
             {"SY_ERSTELLT_AM", QStringLiteral("Speditionsauftrag~Erstellt am")},
             {"SY_GELOESCHT", QStringLiteral("Speditionsauftrag~Gelöscht")},
             {"KUNDE_NUMMER", QStringLiteral("Kunde~Nummer")},
             {"KUNDE_NAME", QStringLiteral("Kunde~Name")},
             {"KUNDE_BEZEICHNUNG", QStringLiteral("Kunde~Bezeichnung")},
             {"KUNDE_STRASSE", QStringLiteral("Kunde~Straße")},
             {"KUNDE_PLZ_ORT", QStringLiteral("Kunde~PLZ/Ort")},
             {"SPEDITION_NAME", QStringLiteral("Spedition~Name")},
             {"SPEDITION_BEZEICHNUNG", QStringLiteral("Spedition~Bezeichnung")},
             {"SPEDITION_STRASSE", QStringLiteral("Spedition~Straße")},
             {"SPEDITION_PLZ_ORT", QStringLiteral("Spedition~PLZ/Ort")},
             {"SY_ERSTELLT_VON", QString()}})
        Spalte(QLatin1String(feldname), titelText);
    Spalte(QStringLiteral("KUNDE_SUCHNAME"), QString())->SetVisible(false);
    grd_Liste->KeyField = QStringLiteral("NUMMER");
    grd_Liste->MultiSelect = false;

    // "Übernehmen" and "Abbrechen" in place of "Schließen"
    const int platz = Knopfleiste()->indexOf(btn_Schliessen);
    btn_Uebernehmen = fensterbau::knopf(ip_Fuss, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(ip_Fuss, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    // Both go in front of "Schließen": if that button sits at index 3, "Übernehmen" takes 3,
    // "Abbrechen" takes 4 and "Schließen" moves to 5. Hiding it instead of deleting it keeps the
    // base's pointer valid.
    Knopfleiste()->insertWidget(platz, btn_Uebernehmen);
    Knopfleiste()->insertWidget(platz + 1, btn_Abbrechen);
    btn_Schliessen->hide();
    setCancelButton(btn_Abbrechen);
    // Only resets the controls; the handler itself starts no reading.
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {edt_SpeditionsauftragNr, edt_KundenNr, edt_KundenName, edt_SpeditionName})
            e->clear();
        fensterbau::datumLeeren(dtp_DatumSpedAufVon);
        fensterbau::datumLeeren(dtp_DatumSpedAufBis);
        chbx_Geloescht->setChecked(false);
    });
}

// The flag is raised only after the base's FormCreate has returned, so a reading the base starts
// in there is refused by Abfrage_Bilden.
void TSpeditionsauftragListeBasis::FormCreate()
{
    TFListenfenster::FormCreate();
    m_bereit = true;
    // the filters are the window's own controls
    pnl_Filter->show();
}

// Reads anew at every showing, so orders created or deleted in the meantime are reflected.
void TSpeditionsauftragListeBasis::doShow()
{
    TFListenfenster::doShow();
    _Get_Speditionsauftraege();
}

// Takes the controls as they stand at the moment of the call and passes the texts on unchanged;
// trimming is left to the query function.
TSpeditionsauftragFilter TSpeditionsauftragListeBasis::filter() const
{
    TSpeditionsauftragFilter f;
    f.Nummer = edt_SpeditionsauftragNr->text();
    f.KundenNr = edt_KundenNr->text();
    f.KundenName = edt_KundenName->text();
    f.SpeditionName = edt_SpeditionName->text();
    f.Von = fensterbau::datum(dtp_DatumSpedAufVon);
    f.Bis = fensterbau::datum(dtp_DatumSpedAufBis);
    f.Geloescht = chbx_Geloescht->isChecked();
    return f;
}

// The flag is cleared first, so that a refresh which never reaches Geladen returns false and not
// the success of an earlier reading.
bool TSpeditionsauftragListeBasis::_Get_Speditionsauftraege()
{
    m_geladen = false;
    Aktualisieren();
    return m_geladen;
}

// Returning false leaves Sql and Werte untouched.
bool TSpeditionsauftragListeBasis::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (!m_bereit)
        return false;
    const TAbfrage a = speditionsauftraegeAbfrage(filter());
    Sql = a.Sql;
    Werte = a.Werte;
    return true;
}

void TSpeditionsauftragListeBasis::Geladen()
{
    // What counts is that the query is open, not that it has rows: an empty list is a successful
    // reading.
    m_geladen = qry_Liste->active();
    if (!m_geladen)
        return;
    mv::comp::TwowDBGridDataLink& link = grd_Liste->DataLink();
    // Colours the three columns about the order itself, leaving customer and agent plain. The flag
    // is trimmed because a fixed-length text column may deliver it padded with blanks.
    for (int r = 0; r < link.RecordCount(); ++r)
        if (link.GetAsStringByRecNo(r, QStringLiteral("SY_GELOESCHT")).trimmed() == QLatin1String("J"))
            for (const char* s : {"NUMMER", "SY_ERSTELLT_AM", "SY_GELOESCHT"})
                link.SetCellColorsByRecNo(r, QString::fromLatin1(s), mv::comp::RGBColor(255, 196, 196),
                                          mv::comp::clWindowText, 0);
}

TFSpeditionsauftragListe::TFSpeditionsauftragListe(QWidget* owner)
    : TSpeditionsauftragListeBasis(owner, QStringLiteral("TFSpeditionsauftragListe"),
                                   QStringLiteral("Liste der Speditionsaufträge"))
{
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    // Shared by the button and the double-click. On an empty list SpeditionsauftragNr becomes 0,
    // yet Abgebrochen is false and the result is mrOk, so a caller must also check that the number
    // is above 0.
    auto nehmen = [this] {
        Abgebrochen = false;
        SpeditionsauftragNr = wowgrd_Speditionsauftraege->Count() > 0
                                  ? wowgrd_Speditionsauftraege->GetAsInteger(QStringLiteral("NUMMER"))
                                  : 0;
        // as every picker of the program: the number for a caller by name
        if (SpeditionsauftragNr > 0)
            _Auswahl_Geben(this, TAuswahl(QString::number(SpeditionsauftragNr)));
        else
            _Auswahl_Zuruecknehmen(this);
        setModalResult(mv::vcl::mrOk);
        close();
    };
    connect(btn_Uebernehmen, &QPushButton::clicked, this, nehmen);
    // The lambda is captured by value, since the local variable is gone when the constructor ends
    // while the callback lives on.
    wowgrd_Speditionsauftraege->OnDblClick = [nehmen](mv::comp::TwowCustomDBGrid&) { nehmen(); };
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Abgebrochen = true;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

TFSpeditionsauftragUebersicht::TFSpeditionsauftragUebersicht(QWidget* owner)
    : TSpeditionsauftragListeBasis(owner, QStringLiteral("TFSpeditionsauftragUebersicht"),
                                   QStringLiteral("Übersicht über Speditionsaufträge"))
{
    // Replaces the Normal style set by the shared base constructor, because the overview is a
    // child window of the main window and not a dialog.
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        // The button's "Tag" property decides its role. With 2 the window acts as a picker: it
        // hands over the number and closes. A property never set reads as 0, so by default the
        // order is opened and the overview stays.
        if (btn_Uebernehmen->property("Tag").toInt() == 2) {
            if (wowgrd_Speditionsauftraege->Count() > 0)
                _Auswahl_Geben(this, TAuswahl(wowgrd_Speditionsauftraege->GetAsString(QStringLiteral("NUMMER"))));
            else
                _Auswahl_Zuruecknehmen(this);
            setModalResult(mv::vcl::mrOk);
            close();
            return;
        }
        _Speditionsauftrag_Oeffnen();
    });
    wowgrd_Speditionsauftraege->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { _Speditionsauftrag_Oeffnen(); };
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

// Does nothing on an empty list, where there is no current row to read a number from. The order
// window is shown without waiting for it, so the overview remains usable beside it.
void TFSpeditionsauftragUebersicht::_Speditionsauftrag_Oeffnen()
{
    if (wowgrd_Speditionsauftraege->Count() <= 0)
        return;
    mv::vcl::createForm<TFSpeditionsauftrag>(nullptr, wowgrd_Speditionsauftraege->GetAsInteger(QStringLiteral("NUMMER")))
        ->show();
}
