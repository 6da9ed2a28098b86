#include "shopfloor/terminal/fkostbetriebsart.h"

#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "output/print/druckknopf.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shopfloor/daten/terminaldienst.h"

using fensterbau::benannt;

TFKostBetriebsart::TFKostBetriebsart(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKostBetriebsart"));
    setClassName(QStringLiteral("TFKostBetriebsart"));
    setCaption(QStringLiteral("Betriebszustände der Kostenstellen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(860, 480);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Betriebszustände der Kostenstellen"),
                               QStringLiteral("Der Betriebszustand definiert den Status einer Kostenstelle während der "
                                              "Betriebslaufzeit. Die Tabelle zeigt die möglichen Betriebszustandsarten "
                                              "von Kostenstellen an."),
                               40);
    v->addWidget(ip_Kopf);
    ta_Belegungsart = fensterbau::transaktion(this, "ta_Belegungsart");
    qryBelegungsart = benannt(new mv::db::Query(this), "qryBelegungsart");
    qryBelegungsart->setTransaction(ta_Belegungsart);
    qryBelegungsart->setSql(QStringLiteral("select * from BELEGUNGSART order by NUMMER"));
    // DEFAULT_STANDZEIT is shown, not written
    fensterbau::schreibSql(qryBelegungsart, QStringLiteral("BELEGUNGSART"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("LAUFZEITART"),
                                       QStringLiteral("BEZEICHNUNG"), QStringLiteral("SYMBOLNR"),
                                       QStringLiteral("SYMBOLBILD"), QStringLiteral("PLANFARBE"),
                                       QStringLiteral("AUTO_WECHSEL")});
    dsBelegungsart = benannt(new mv::db::DataSource(this), "dsBelegungsart");
    dsBelegungsart->setDataSet(qryBelegungsart);
    auto* mitte = new QHBoxLayout;
    grdBelegungsart = benannt(new mv::comp::TwowDBGrid(this), "grdBelegungsart");
    _Raster_Einrichten(grdBelegungsart, dsBelegungsart,
                       {{QStringLiteral("NUMMER"), QStringLiteral("Nr."), false, QColor(), 5},
                        {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), true, QColor(), 30},
                        {QStringLiteral("LAUFZEITART"), QStringLiteral("Laufzeitart"), true, QColor(), 12},
                        {QStringLiteral("PLANFARBE"), QStringLiteral("Plan-Farbe"), true, QColor(), 10},
                        {QStringLiteral("DEFAULT_STANDZEIT"), QStringLiteral("Default-Standzeit"), false, QColor(), 6},
                        {QStringLiteral("AUTO_WECHSEL"), QStringLiteral("Auto-Wechsel"), true, QColor(), 6}});
    grdBelegungsart->KeyField = QStringLiteral("NUMMER");
    // the plan colour (a Windows colour value $00BBGGRR) paints its cell
    grdBelegungsart->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte,
                                           QBrush& pinsel, QPen&, QFont&, bool&) {
        if (spalte.FieldName() != QLatin1String("PLANFARBE"))
            return;
        const int farbe = g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("PLANFARBE")).toInt();
        if (farbe > 0)
            pinsel = QBrush(QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF));
    };
    mitte->addWidget(grdBelegungsart, 1);
    imgSymbol = benannt(new QLabel(this), "imgSymbol");
    imgSymbol->setMinimumSize(64, 64);
    imgSymbol->setAlignment(Qt::AlignCenter);
    mitte->addWidget(imgSymbol);
    v->addLayout(mitte, 1);

    qryBelegungsart->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(qryBelegungsart->transaction(),
                                                       QStringLiteral("BELEGUNGSART_NEXTNUMMER")));
        d.fieldByName(QStringLiteral("AUTO_WECHSEL")).setAsString(QStringLiteral("N"));
    };
    qryBelegungsart->beforePost = [](mv::db::DataSet& d) {
        if (!_Belegart_AutoWechsel_Erlaubt(d.fieldByName(QStringLiteral("LAUFZEITART")).asString())) {
            d.fieldByName(QStringLiteral("AUTO_WECHSEL")).setAsString(QStringLiteral("N"));
            mv::vcl::messageDlg(QStringLiteral("Betriebszustände mit den Einstellungen \"Rüsten\" oder \"Produktion\" "
                                               "können nicht automatisch beendet werden."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
        }
    };
    qryBelegungsart->afterScroll = [this](mv::db::DataSet&) { symbolZeigen(); };

    auto* unten = new QHBoxLayout;
    v->addLayout(unten);
    m_knoepfe = new TKnopfzeile(this, unten);
    btnNeu = m_knoepfe->Knopf("btnNeu", QStringLiteral("Neu"), [this] { btnNeuClick(); }, QStringLiteral("Neu"));
    btnSpeichern = m_knoepfe->Knopf("btnSpeichern", QStringLiteral("Speichern"), [this] { btnSpeichernClick(); },
                                    QStringLiteral("Neue oder geänderte Daten speichern"));
    btnDateiOeffnen = m_knoepfe->Knopf(
        "btnDateiOeffnen", QStringLiteral("Datei öffnen"),
        [this] {
            const QString datei = QFileDialog::getOpenFileName(
                this, QStringLiteral("Datei öffnen"), Programm_Verzeichnis,
                QStringLiteral("Bitmap (*.bmp);;Icon (*.ico);;PNG (*.png)"));
            if (!datei.isEmpty())
                Bild_Laden(datei);
        },
        QStringLiteral("Dokument / Datei öffnen"));
    btnDrucken = m_knoepfe->Knopf("btnDrucken", QStringLiteral("Drucken"), [this] { btnDruckenClick(); },
                                  QStringLiteral("Dokumente drucken oder per E-Mail versenden"));
    unten->addStretch();
    btnSchliessen = m_knoepfe->Knopf("btnSchliessen", QStringLiteral("Schließen"), [this] { close(); });

    m_druck = new TDruckknopf(this);
    m_druck->Lauf = [](TDruckLauf& l) {
        l.Berichte = {QStringLiteral("Betriebszustaende;1")};
        l.Formular = QStringLiteral("TFKostBetriebsart");
        l.BereichName = QStringLiteral("Kostenstellenbetriebsart");
        l.BereichNummer = QStringLiteral("(DV)");
        return true;
    };
    m_druck->Dialog()->ReportGruppe = QStringLiteral("RGKostenstellenbetriebsart");
}

TFKostBetriebsart::~TFKostBetriebsart() = default;

void TFKostBetriebsart::FormCreate()
{
    m_knoepfe->Rechte_Merken();
    fensterbau::anbinden({ta_Belegungsart}, {qryBelegungsart});
    try {
        ta_Belegungsart->ensureActive();
        qryBelegungsart->open();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryBelegungsart, QStringLiteral("TFKostBetriebsart.FormCreate()"), e);
        return;
    }
    if (!Formular_Schluessel.isEmpty()) {
        bool ok = false;
        const int nr = Formular_Schluessel.toInt(&ok);
        Formular_Schluessel.clear();
        if (!ok || !qryBelegungsart->locate(QStringLiteral("NUMMER"), nr))
            qryBelegungsart->first();
        if (!ok)
            setTag(1);
    }
    symbolZeigen();
}

void TFKostBetriebsart::symbolZeigen()
{
    QPixmap bild;
    if (qryBelegungsart->active() && !qryBelegungsart->isEmpty())
        bild.loadFromData(qryBelegungsart->fieldByName(QStringLiteral("SYMBOLBILD")).asBytes());
    imgSymbol->setPixmap(bild);
}

void TFKostBetriebsart::btnNeuClick()
{
    if (!qryBelegungsart->active())
        return;
    try {
        qryBelegungsart->append();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryBelegungsart, QStringLiteral("TFKostBetriebsart.btnNeuClick()"), e);
        return;
    }
    grdBelegungsart->setFocus();
}

bool TFKostBetriebsart::btnSpeichernClick()
{
    if (!qryBelegungsart->active() || !qryBelegungsart->isEditing())
        return true;
    try {
        TransaktionsWaechter ta(ta_Belegungsart, TransaktionsBeginn::Fortsetzen);
        qryBelegungsart->post();
        ta.festschreibenBehalten();
        return true;
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryBelegungsart, QStringLiteral("_Query_Speichern_Einfach"), e);
        return false;
    }
}

bool TFKostBetriebsart::Bild_Laden(const QString& Datei)
{
    QImage bild(Datei);
    if (bild.isNull() || !qryBelegungsart->active() || qryBelegungsart->isEmpty())
        return false;
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    try {
        if (qryBelegungsart->state() == mv::db::DataSetState::Browse)
            qryBelegungsart->edit();
        qryBelegungsart->fieldByName(QStringLiteral("SYMBOLBILD")).setAsBytes(daten);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryBelegungsart, QStringLiteral("TFKostBetriebsart.btnDateiOeffnenClick()"), e);
        return false;
    }
    const bool ok = btnSpeichernClick();
    symbolZeigen();
    return ok;
}

void TFKostBetriebsart::btnDruckenClick()
{
    m_druck->Drucken();
}

void TFKostBetriebsart::doClose(mv::vcl::CloseAction& action)
{
    btnSpeichernClick();
    fensterbau::abschliessen(ta_Belegungsart);
    TFQuorForm_MV::doClose(action);
}
