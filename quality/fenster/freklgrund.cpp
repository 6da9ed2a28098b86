#include "quality/fenster/freklgrund.h"

#include <QPushButton>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "quality/daten/datareklamation.h"

TFReklGrund::TFReklGrund(QWidget* owner) : TFListenfenster(owner), m_dienst(new T_dataReklamation(this))
{
    Liste_Einrichten(QStringLiteral("TFReklGrund"), QStringLiteral("Reklamationsgründe"),
                     QStringLiteral("In Verbindung mit Lieferantenbewertung und / oder QS-Berichte werden "
                                    "Reklamationsgründe angegeben. Hier erhalten Sie eine Übersicht über mögliche "
                                    "Reklamationsgründe."));
    setFormStyle(mv::vcl::FormStyle::Normal);
    Abfrage_Setzen(QStringLiteral("select r.NUMMER, r.GRUNDNR, r.BEZEICHNUNG from REKLAMATIONSGRUND r"));
    Schluessel_Setzen(QStringLiteral("REKLAMATIONSGRUND"), QStringLiteral("NUMMER"));
    qry_Liste->setObjectName(QStringLiteral("qry_Reklamationsgrund"));
    grd_Liste->setObjectName(QStringLiteral("grd_Reklamationsgruende"));
    grd_Liste->setToolTip(QStringLiteral("Übersicht über Reklamationsgründe"));
    Spalte(QStringLiteral("NUMMER"), QString())->SetVisible(false);
    for (const auto& [feld, titel] : {std::pair{"GRUNDNR", "Grund-Nr."}, std::pair{"BEZEICHNUNG", "Bezeichnung"}}) {
        mv::comp::TwowDBGridColumn* c = Spalte(QLatin1String(feld), QString::fromUtf8(titel));
        c->ReadOnly = false;
        c->Editable = true;
    }
    // edited in place: one row at a time, saved and committed when it is left
    grd_Liste->ReadOnly = false;
    grd_Liste->MultiSelect = false;
    grd_Liste->SetOptions(grd_Liste->Options() & ~mv::comp::RowSelect);
    qry_Liste->setInsertSql(QStringLiteral("insert into REKLAMATIONSGRUND (NUMMER, GRUNDNR, BEZEICHNUNG) values (:NUMMER, "
                                           ":GRUNDNR, :BEZEICHNUNG)"));
    qry_Liste->setModifySql(QStringLiteral("update REKLAMATIONSGRUND set GRUNDNR = :GRUNDNR, BEZEICHNUNG = :BEZEICHNUNG "
                                           "where NUMMER = :OLD_NUMMER"));
    qry_Liste->setRefreshSql(QStringLiteral("select r.NUMMER, r.GRUNDNR, r.BEZEICHNUNG from REKLAMATIONSGRUND r where "
                                            "r.NUMMER = :NUMMER"));
    qry_Liste->onNewRecord = [this](mv::db::DataSet& s) {
        const int nr = datenzugriff::naechsteNummer(ta_Liste, QStringLiteral("REKLAMATIONSGRUND_NEXTNUMMER"));
        s.fieldByName(QStringLiteral("NUMMER")).setAsInteger(nr);
        s.fieldByName(QStringLiteral("GRUNDNR")).setAsInteger(nr);
    };
    qry_Liste->afterPost = [this](mv::db::DataSet& s) {
        transaktionBehalten(ta_Liste);
        TAenderungsdienst::Instanz().Melden(QStringLiteral("REKLAMATIONSGRUND"),
                                            s.fieldByName(QStringLiteral("NUMMER")).asString(), TAenderung::Geaendert,
                                            this);
    };
    btn_Neu->setText(QStringLiteral("Hinzufügen"));
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, false);
}

TFReklGrund::~TFReklGrund() = default;

void TFReklGrund::Satz_Neu()
{
    qry_Liste->append();
    grd_Liste->setFocus();
}

bool TFReklGrund::closeQuery()
{
    // a row still in edit is saved first; when the database refuses it the
    // window stays open with the row
    if (!mv::vcl::guarded([this] { qry_Liste->checkBrowseMode(); }))
        return false;
    return TFListenfenster::closeQuery();
}

void TFReklGrund::Satz_Loeschen(const QString& Schluessel)
{
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den aktuell ausgewählten Reklamationsgrund wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (!_Hinweis_Zeigen(m_dienst->Grund_Loeschen(Schluessel.toInt()),
                         T_dataReklamation::Grund_Routine(QStringLiteral("Grund_Loeschen()"))))
        return;
    Aktualisieren();
}

void TFReklGrund::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // a row in edit is not read over
    if (qry_Liste->isEditing())
        return;
    TFListenfenster::Aenderung_Gemeldet(Aenderung);
}
