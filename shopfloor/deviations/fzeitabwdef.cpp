#include "shopfloor/deviations/fzeitabwdef.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/variants/datazeittarv.h"

using fensterbau::benannt;

namespace {

const QString kUeber = QStringLiteral("Überschreitung");
const QString kUnter = QStringLiteral("Unterschreitung");

QPushButton* knopf(QWidget* eltern, QBoxLayout* zeile, const char* name, const QString& text)
{
    auto* b = fensterbau::knopf(eltern, QLatin1String(name), text);
    zeile->addWidget(b);
    return b;
}

} // namespace

TFZeitAbwDef::TFZeitAbwDef(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFZeitAbwDef"),
                     QStringLiteral("Verwalten von Zeitabweichungsregeln und Zeitabweichungsgründen."),
                     QStringLiteral("Die Bereiche der Regeln dürfen sich nicht überschneiden: es gilt der "
                                    "erste Bereich, der die Abweichung enthält. Negative Bereiche beschreiben "
                                    "Unterschreitungen, positive Überschreitungen der Vorgabezeit."));
    setObjectName(QStringLiteral("FZeitAbwDef"));
    setCaption(QStringLiteral("Zeitabweichung-Einstellungen (Zusatzmodul)"));
    setFormStyle(mv::vcl::FormStyle::Normal);
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(1100, 600);
    ta_Liste->setObjectName(QStringLiteral("ta_ZeitAbw"));
    qry_Liste->setObjectName(QStringLiteral("qryZeitAbwDiff"));
    ds_Liste->setObjectName(QStringLiteral("dsZeitAbwDiff"));
    grd_Liste->setObjectName(QStringLiteral("gridZeitAbwDiff"));

    // the rules, edited in the list
    Abfrage_Setzen(QStringLiteral("select d.* from ZEITABW_DIFF d"));
    Schluessel_Setzen(QStringLiteral("ZEITABW_DIFF"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("ABWPROZ_VON"), QStringLiteral("von"), 6);
    Spalte(QStringLiteral("ABWPROZ_BIS"), QStringLiteral("bis"), 6);
    Spalte(QStringLiteral("GRUENDEABFRAGEN"), QStringLiteral("Gründe abfragen"), 8);
    Spalte(QStringLiteral("EREIGNISAUSLOESEN"), QStringLiteral("Ereignis auslösen"), 8);
    Spalte(QStringLiteral("REAKTION_HINWEISTEXT"), QStringLiteral("Hinweistext für Benutzer F2"), 50);
    Zeilen_Bearbeiten({QStringLiteral("ABWPROZ_VON"), QStringLiteral("ABWPROZ_BIS"), QStringLiteral("GRUENDEABFRAGEN"),
                       QStringLiteral("EREIGNISAUSLOESEN"), QStringLiteral("REAKTION_HINWEISTEXT")},
                      true);
    // under-runs blue, over-runs red
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush&,
                                     QPen& stift, QFont&, bool&) {
        const int bis = g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("ABWPROZ_BIS")).toInt();
        stift.setColor(bis < 0 ? Qt::blue : Qt::red);
    };
    Filterleiste()->addWidget(new QLabel(QStringLiteral("Regeln (Abweichung in % der Vorgabezeit)"), pnl_Filter));
    Filterleiste()->addStretch(1);
    Action_Aktualisieren->setText(QStringLiteral("aktual."));
    Action_Neu->setText(QStringLiteral("neu"));
    Action_Loeschen->setText(QStringLiteral("löschen"));
    btn_Aktualisieren->setObjectName(QStringLiteral("btnAktual"));
    btn_Neu->setObjectName(QStringLiteral("btnRegelNeu"));
    btn_Loeschen->setObjectName(QStringLiteral("btArbeitDelete"));
    btn_Schliessen->setObjectName(QStringLiteral("btn1"));
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    // the reasons
    ta_Gruende = fensterbau::transaktion(this, "ta_Gruende");
    qryGruende = benannt(new mv::db::Query(this), "qryGruende");
    qryGruende->setTransaction(ta_Gruende);
    qryGruende->setSql(QStringLiteral("select * from ZEITABW_GRUENDE where ART like :Art order by GRUND"));
    fensterbau::schreibSql(qryGruende, QStringLiteral("ZEITABW_GRUENDE"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("GRUND"), QStringLiteral("TEXTEINGABE"),
                                       QStringLiteral("ANZEIGE"), QStringLiteral("ART")});
    dsGruende = benannt(new mv::db::DataSource(this), "dsGruende");
    dsGruende->setDataSet(qryGruende);
    auto* gruende = new QGroupBox(QStringLiteral("Gründe"), this);
    auto* gv = new QVBoxLayout(gruende);
    auto* filter = new QHBoxLayout;
    auto* gruppe = new QButtonGroup(this);
    rbFilterUeberschreitung = benannt(new QRadioButton(kUeber, gruende), "rbFilterUeberschreitung");
    rbFilterUnterschreitung = benannt(new QRadioButton(kUnter, gruende), "rbFilterUnterschreitung");
    rbFilterAlle = benannt(new QRadioButton(QStringLiteral("alle"), gruende), "rbFilterAlle");
    for (QRadioButton* rb : {rbFilterUeberschreitung, rbFilterUnterschreitung, rbFilterAlle}) {
        gruppe->addButton(rb);
        filter->addWidget(rb);
    }
    rbFilterUeberschreitung->setChecked(true);
    filter->addStretch();
    gv->addLayout(filter);
    gridGruende = benannt(new mv::comp::TwowDBGrid(gruende), "gridGruende");
    _Raster_Einrichten(gridGruende, dsGruende,
                       {{QStringLiteral("GRUND"), QStringLiteral("Grund"), true, QColor(), 40},
                        {QStringLiteral("ANZEIGE"), QStringLiteral("Anzeige"), true, QColor(), 6},
                        {QStringLiteral("ART"), QStringLiteral("unter/über"), true, QColor(), 14},
                        {QStringLiteral("TEXTEINGABE"), QStringLiteral("Texterfassung"), true, QColor(), 12}});
    gridGruende->KeyField = QStringLiteral("NUMMER");
    gridGruende->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte, QBrush&,
                                       QPen& stift, QFont&, bool&) {
        const int zeile = g.DataLink().DisplayIndex;
        if (spalte.FieldName() == QLatin1String("TEXTEINGABE")) {
            const QString t = g.GetAsStringByIndex(zeile, QStringLiteral("TEXTEINGABE"));
            stift.setColor(t == QStringLiteral("möglich") ? Qt::darkGreen
                           : t == QLatin1String("zwingend") ? Qt::red
                                                            : Qt::gray);
            return;
        }
        stift.setColor(g.GetAsStringByIndex(zeile, QStringLiteral("ART")) == kUeber ? Qt::red : Qt::blue);
    };
    gv->addWidget(gridGruende, 1);
    auto* gk = new QHBoxLayout;
    btnGrundNeu = knopf(gruende, gk, "btnGrundNeu", QStringLiteral("neu"));
    btnGrundLoeschen = knopf(gruende, gk, "btnGrundLoeschen", QStringLiteral("löschen"));
    btnGruendeAktual = knopf(gruende, gk, "btnGruendeAktual", QStringLiteral("aktual."));
    gk->addStretch();
    gv->addLayout(gk);
    gruende->setMinimumWidth(440);
    Seitenbereich_Setzen(gruende, true);

    qryGruende->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(ta_Gruende, QStringLiteral("ZEITABW_GRUENDE_NEXTNUMMER")));
        d.fieldByName(QStringLiteral("TEXTEINGABE")).setAsString(QStringLiteral("möglich"));
        d.fieldByName(QStringLiteral("ANZEIGE")).setAsString(QStringLiteral("J"));
        d.fieldByName(QStringLiteral("ART")).setAsString(rbFilterUnterschreitung->isChecked() ? kUnter : kUeber);
    };
    qryGruende->beforeDelete = [](mv::db::DataSet& d) {
        if (mv::vcl::messageDlg(QStringLiteral("Wollen Sie den Grund wirkliche löschen?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            throw mv::db::Abort();
        const int nr = d.fieldByName(QStringLiteral("NUMMER")).asInteger();
        // a count that cannot be read counts as none, as the time service says
        const int anzahl = _data_Zeit ? _data_Zeit->Anzahl_Zeitabw_Grund(nr).wertOder(0) : 0;
        const TErgebnis<> r = ZeitAbw_Grund_Loeschen_Pruefen(anzahl);
        if (!r) {
            mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            throw mv::db::Abort();
        }
    };

    connect(btnGrundNeu, &QPushButton::clicked, this, [this] { btnGrundNeuClick(); });
    connect(btnGrundLoeschen, &QPushButton::clicked, this, [this] { btnGrundLoeschenClick(); });
    connect(btnGruendeAktual, &QPushButton::clicked, this, [this] { btnGruendeAktualClick(); });
    for (QRadioButton* rb : {rbFilterUeberschreitung, rbFilterUnterschreitung, rbFilterAlle})
        connect(rb, &QRadioButton::toggled, this, [this](bool an) {
            if (an && qryGruende->active()) {
                gruendeSpeichern();
                gruendeOeffnen();
            }
        });
}

TFZeitAbwDef::~TFZeitAbwDef() = default;

void TFZeitAbwDef::FormCreate()
{
    TFListenfenster::FormCreate();
    fensterbau::anbinden({ta_Gruende}, {qryGruende});
    gruendeOeffnen();
}

QString TFZeitAbwDef::Reihenfolge() const
{
    return QStringLiteral("order by d.ABWPROZ_VON asc");
}

bool TFZeitAbwDef::Zeile_Vorbelegen(mv::db::DataSet& Zeile)
{
    try {
        Zeile.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(ta_Liste, QStringLiteral("ZEITABW_DIFF_NEXTNUMMER")));
        Zeile.fieldByName(QStringLiteral("GRUENDEABFRAGEN")).setAsString(QStringLiteral("J"));
        Zeile.fieldByName(QStringLiteral("EREIGNISAUSLOESEN")).setAsString(QStringLiteral("N"));
        return true;
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Liste, QStringLiteral("TFZeitAbwDef.btnRegelNeuClick()"), e);
        return false;
    }
}

bool TFZeitAbwDef::Zeile_Pruefen(mv::db::DataSet& Zeile)
{
    const TErgebnis<> r = ZeitAbw_Regel_Pruefen(Zeile.fieldByName(QStringLiteral("ABWPROZ_VON")).value(),
                                                Zeile.fieldByName(QStringLiteral("ABWPROZ_BIS")).value());
    if (!r)
        mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
    return r.ok();
}

void TFZeitAbwDef::Satz_Loeschen(const QString&)
{
    if (mv::vcl::messageDlg(QStringLiteral("Wollen Sie die Regel wirklich löschen ?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // the row leaves the list and is written at once
    mv::vcl::guarded([this] {
        if (qry_Liste->isEditing())
            qry_Liste->cancel();
        qry_Liste->deleteRecord();
    });
}

QString TFZeitAbwDef::filterArt() const
{
    if (rbFilterUnterschreitung->isChecked())
        return kUnter;
    if (rbFilterAlle->isChecked())
        return QStringLiteral("%");
    return kUeber;
}

void TFZeitAbwDef::gruendeOeffnen()
{
    try {
        ta_Gruende->ensureActive();
        qryGruende->close();
        qryGruende->paramByName(QStringLiteral("Art")).setAsString(filterArt());
        qryGruende->open();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryGruende, QStringLiteral("TFZeitAbwDef.gruendeOeffnen()"), e);
    }
}

bool TFZeitAbwDef::gruendeSpeichern()
{
    if (!qryGruende->active())
        return true;
    try {
        TransaktionsWaechter ta(ta_Gruende, TransaktionsBeginn::Fortsetzen);
        if (qryGruende->isEditing())
            qryGruende->post();
        ta.festschreibenBehalten();
        return true;
    } catch (const mv::db::Abort&) {
        return false;  // the check said why
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryGruende, QStringLiteral("_QrySpeichern"), e);
        return false;
    }
}

bool TFZeitAbwDef::Speichern()
{
    const bool regeln = TFListenfenster::Speichern();
    return gruendeSpeichern() && regeln;
}

void TFZeitAbwDef::btnGrundNeuClick()
{
    if (!qryGruende->active() || !gruendeSpeichern())
        return;
    qryGruende->append();
    gridGruende->setFocus();
}

void TFZeitAbwDef::btnGrundLoeschenClick()
{
    if (!qryGruende->active() || qryGruende->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Wollen Sie den Grund wirklich löschen ?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    try {
        TransaktionsWaechter ta(ta_Gruende, TransaktionsBeginn::Fortsetzen);
        qryGruende->deleteRecord();
        ta.festschreibenBehalten();
    } catch (const mv::db::Abort&) {
        // kept: the question was answered with No or the reason is in use
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryGruende, QStringLiteral("TFZeitAbwDef.btnGrundLoeschenClick()"), e);
    }
}

void TFZeitAbwDef::btnGruendeAktualClick()
{
    if (gruendeSpeichern())
        gruendeOeffnen();
}

void TFZeitAbwDef::doClose(mv::vcl::CloseAction& action)
{
    gruendeSpeichern();
    qryGruende->close();
    fensterbau::abschliessen(ta_Gruende);
    TFListenfenster::doClose(action);
}
