#include "shopfloor/deviations/fzeitabwdef.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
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

TFZeitAbwDef::TFZeitAbwDef(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FZeitAbwDef"));
    setClassName(QStringLiteral("TFZeitAbwDef"));
    setCaption(QStringLiteral("Zeitabweichung-Einstellungen (Zusatzmodul)"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(900, 620);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Verwalten von Zeitabweichungsregeln und Zeitabweichungsgründen."),
                               QStringLiteral("Die Bereiche der Regeln dürfen sich nicht überschneiden: es gilt der "
                                              "erste Bereich, der die Abweichung enthält. Negative Bereiche beschreiben "
                                              "Unterschreitungen, positive Überschreitungen der Vorgabezeit."),
                               50);
    v->addWidget(ip_Kopf);
    ta_ZeitAbw = fensterbau::transaktion(this, "ta_ZeitAbw");

    // the rules
    qryZeitAbwDiff = benannt(new mv::db::Query(this), "qryZeitAbwDiff");
    qryZeitAbwDiff->setTransaction(ta_ZeitAbw);
    qryZeitAbwDiff->setSql(QStringLiteral("select * from ZEITABW_DIFF order by ABWPROZ_VON asc"));
    fensterbau::schreibSql(qryZeitAbwDiff, QStringLiteral("ZEITABW_DIFF"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("ABWPROZ_VON"),
                                       QStringLiteral("REAKTION_HINWEISTEXT"), QStringLiteral("GRUENDEABFRAGEN"),
                                       QStringLiteral("EREIGNISAUSLOESEN"), QStringLiteral("ABWPROZ_BIS")});
    dsZeitAbwDiff = benannt(new mv::db::DataSource(this), "dsZeitAbwDiff");
    dsZeitAbwDiff->setDataSet(qryZeitAbwDiff);
    auto* regeln = new QGroupBox(QStringLiteral("Regeln (Abweichung in % der Vorgabezeit)"), this);
    auto* rv = new QVBoxLayout(regeln);
    gridZeitAbwDiff = benannt(new mv::comp::TwowDBGrid(regeln), "gridZeitAbwDiff");
    _Raster_Einrichten(gridZeitAbwDiff, dsZeitAbwDiff,
                       {{QStringLiteral("ABWPROZ_VON"), QStringLiteral("von"), true, QColor(), 6},
                        {QStringLiteral("ABWPROZ_BIS"), QStringLiteral("bis"), true, QColor(), 6},
                        {QStringLiteral("GRUENDEABFRAGEN"), QStringLiteral("Gründe abfragen"), true, QColor(), 8},
                        {QStringLiteral("EREIGNISAUSLOESEN"), QStringLiteral("Ereignis auslösen"), true, QColor(), 8},
                        {QStringLiteral("REAKTION_HINWEISTEXT"), QStringLiteral("Hinweistext für Benutzer F2"), true,
                         QColor(), 50}});
    gridZeitAbwDiff->KeyField = QStringLiteral("NUMMER");
    // under-runs blue, over-runs red
    gridZeitAbwDiff->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush&,
                                           QPen& stift, QFont&, bool&) {
        const int bis = g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("ABWPROZ_BIS")).toInt();
        stift.setColor(bis < 0 ? Qt::blue : Qt::red);
    };
    rv->addWidget(gridZeitAbwDiff, 1);
    auto* rk = new QHBoxLayout;
    btnAktual = knopf(regeln, rk, "btnAktual", QStringLiteral("aktual."));
    btnRegelNeu = knopf(regeln, rk, "btnRegelNeu", QStringLiteral("neu"));
    btArbeitDelete = knopf(regeln, rk, "btArbeitDelete", QStringLiteral("löschen"));
    rk->addStretch();
    rv->addLayout(rk);
    v->addWidget(regeln, 1);

    qryZeitAbwDiff->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(ta_ZeitAbw, QStringLiteral("ZEITABW_DIFF_NEXTNUMMER")));
        d.fieldByName(QStringLiteral("GRUENDEABFRAGEN")).setAsString(QStringLiteral("J"));
        d.fieldByName(QStringLiteral("EREIGNISAUSLOESEN")).setAsString(QStringLiteral("N"));
    };
    qryZeitAbwDiff->beforePost = [](mv::db::DataSet& d) {
        const TErgebnis<> r =
            ZeitAbw_Regel_Pruefen(d.fieldByName(QStringLiteral("ABWPROZ_VON")).value(),
                                  d.fieldByName(QStringLiteral("ABWPROZ_BIS")).value());
        if (!r) {
            mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
            throw mv::db::Abort();
        }
    };

    // the reasons
    qryGruende = benannt(new mv::db::Query(this), "qryGruende");
    qryGruende->setTransaction(ta_ZeitAbw);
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
    v->addWidget(gruende, 1);

    qryGruende->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(ta_ZeitAbw, QStringLiteral("ZEITABW_GRUENDE_NEXTNUMMER")));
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

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btn1 = knopf(this, unten, "btn1", QStringLiteral("Schließen"));
    v->addLayout(unten);

    connect(btnAktual, &QPushButton::clicked, this, [this] { btnAktualClick(); });
    connect(btnRegelNeu, &QPushButton::clicked, this, [this] { btnRegelNeuClick(); });
    connect(btArbeitDelete, &QPushButton::clicked, this, [this] { btArbeitDeleteClick(); });
    connect(btnGrundNeu, &QPushButton::clicked, this, [this] { btnGrundNeuClick(); });
    connect(btnGrundLoeschen, &QPushButton::clicked, this, [this] { btnGrundLoeschenClick(); });
    connect(btnGruendeAktual, &QPushButton::clicked, this, [this] { btnGruendeAktualClick(); });
    connect(btn1, &QPushButton::clicked, this, [this] {
        Speichern();
        close();
    });
    for (QRadioButton* rb : {rbFilterUeberschreitung, rbFilterUnterschreitung, rbFilterAlle})
        connect(rb, &QRadioButton::toggled, this, [this](bool an) {
            if (an && qryGruende->active()) {
                speichern(qryGruende);
                gruendeOeffnen();
            }
        });
}

TFZeitAbwDef::~TFZeitAbwDef() = default;

void TFZeitAbwDef::FormCreate()
{
    fensterbau::anbinden({ta_ZeitAbw}, {qryZeitAbwDiff, qryGruende});
    try {
        ta_ZeitAbw->ensureActive();
        qryZeitAbwDiff->open();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryZeitAbwDiff, QStringLiteral("TFZeitAbwDef.FormCreate()"), e);
        return;
    }
    gruendeOeffnen();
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
        ta_ZeitAbw->ensureActive();
        qryGruende->close();
        qryGruende->paramByName(QStringLiteral("Art")).setAsString(filterArt());
        qryGruende->open();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryGruende, QStringLiteral("TFZeitAbwDef.gruendeOeffnen()"), e);
    }
}

bool TFZeitAbwDef::speichern(mv::db::Query* q)
{
    if (!q->active())
        return true;
    try {
        TransaktionsWaechter ta(ta_ZeitAbw, TransaktionsBeginn::Fortsetzen);
        if (q->isEditing())
            q->post();
        ta.festschreibenBehalten();
        return true;
    } catch (const mv::db::Abort&) {
        return false;  // the check said why
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(q, QStringLiteral("_QrySpeichern"), e);
        return false;
    }
}

bool TFZeitAbwDef::Speichern()
{
    const bool regeln = speichern(qryZeitAbwDiff);
    return speichern(qryGruende) && regeln;
}

void TFZeitAbwDef::btnRegelNeuClick()
{
    if (!qryZeitAbwDiff->active() || !speichern(qryZeitAbwDiff))
        return;
    qryZeitAbwDiff->append();
    gridZeitAbwDiff->setFocus();
}

void TFZeitAbwDef::btArbeitDeleteClick()
{
    if (!qryZeitAbwDiff->active() || qryZeitAbwDiff->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Wollen Sie die Regel wirklich löschen ?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    try {
        TransaktionsWaechter ta(ta_ZeitAbw, TransaktionsBeginn::Fortsetzen);
        qryZeitAbwDiff->deleteRecord();
        ta.festschreibenBehalten();
    } catch (const mv::db::Abort&) {
        // kept: the dataset's delete check refused and said why
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryZeitAbwDiff, QStringLiteral("TFZeitAbwDef.btArbeitDeleteClick()"), e);
    }
}

void TFZeitAbwDef::btnAktualClick()
{
    if (!speichern(qryZeitAbwDiff))
        return;
    try {
        qryZeitAbwDiff->close();
        qryZeitAbwDiff->open();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryZeitAbwDiff, QStringLiteral("TFZeitAbwDef.btnAktualClick()"), e);
    }
}

void TFZeitAbwDef::btnGrundNeuClick()
{
    if (!qryGruende->active() || !speichern(qryGruende))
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
        TransaktionsWaechter ta(ta_ZeitAbw, TransaktionsBeginn::Fortsetzen);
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
    if (speichern(qryGruende))
        gruendeOeffnen();
}

void TFZeitAbwDef::doClose(mv::vcl::CloseAction& action)
{
    Speichern();
    qryZeitAbwDiff->close();
    qryGruende->close();
    fensterbau::abschliessen(ta_ZeitAbw);
    TFQuorForm_MV::doClose(action);
}
