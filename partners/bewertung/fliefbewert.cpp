#include "partners/bewertung/fliefbewert.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "partners/bewertung/liefbewertung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

const char* const kSpalten[] = {"LIEFNR",    "BESTNR",         "BESTPOS", "LIEFERSCHPOS", "ARTIKELNR",
                                "KUNDENNR",  "KRITERIUMNR",    "DATUM",   "SCHLAGWORTTEXT", "MELDUNG",
                                "KENNZEICHEN", "DATEINAME",    "QS_MELDUNG_NUMMER"};

void fehler(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Error, mv::vcl::mbOK);
}

} // namespace

TFLiefBewert::TFLiefBewert(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLiefBewert"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Übersicht über Lieferantenbewertungen"));
    resize(1100, 650);
    ta_Lesen = fensterbau::transaktion(this, "ta_Lesen");
    qry_LiefBewert = benannt(new mv::db::Query(this), "qry_LiefBewert");
    qry_LiefBewert->setTransaction(ta_Lesen);
    fensterbau::schreibSql(qry_LiefBewert, QStringLiteral("LIEFBEWERT"), kSpalten);
    ds_LiefBewert = benannt(new mv::db::DataSource(this), "ds_LiefBewert");
    ds_LiefBewert->setDataSet(qry_LiefBewert);

    auto* haupt = new QVBoxLayout(this);
    auto* kopf = fensterbau::kopf(
        this, QStringLiteral("Übersicht über Lieferantenbewertungen"),
        QStringLiteral("Hier sehen Sie eine Übersicht über alle erfassten Lieferantenbewertungen. Sie können hier neue "
                       "Bewertungen erfassen oder bestehende Bewertungen löschen. Alternativ können "
                       "Lieferantenbewertungen auch in der Bestellung erfasst werden. Verwenden Sie die rechte Maustaste "
                       "in der Liste, um den zugehörigen Mängelbericht zu bearbeiten."),
        60);
    haupt->addWidget(kopf);
    auto* filter = new QHBoxLayout;
    auto feld = [this, filter](const char* name, const QString& titel) {
        auto* f = new QFormLayout;
        auto* e = benannt(new QLineEdit(this), name);
        f->addRow(new QLabel(titel, this));
        f->addRow(e);
        filter->addLayout(f);
        return e;
    };
    edt_LiefNr = feld("edt_LiefNr", QStringLiteral("Lieferanten-\r\nnummer"));
    edt_BestNr = feld("edt_BestNr", QStringLiteral("Bestellnummer/\r\nBestellposition"));
    edt_BestPos = feld("edt_BestPos", QString());
    edt_LieferschPos = feld("edt_LieferschPos", QStringLiteral("Lieferschein-\r\nposition"));
    cb_Kennzeichen = benannt(new QComboBox(this), "cb_Kennzeichen");
    cb_Kennzeichen->addItem(QString(), QString());
    cb_Kennzeichen->addItem(QStringLiteral("Artikel"), QStringLiteral("A"));
    cb_Kennzeichen->addItem(QStringLiteral("Material"), QStringLiteral("M"));
    filter->addWidget(new QLabel(QStringLiteral("Kennzeichen"), this));
    filter->addWidget(cb_Kennzeichen);
    edt_Teilenummer = feld("edt_Teilenummer", QStringLiteral("Teilenummer%"));
    edt_DatumAb = feld("edt_DatumAb", QStringLiteral("Datum ab"));
    edt_DatumBis = feld("edt_DatumBis", QStringLiteral("Datum bis"));
    cb_Bericht = benannt(new QComboBox(this), "cb_Bericht");
    cb_Bericht->addItem(QStringLiteral("Ja"), QStringLiteral("J"));
    cb_Bericht->addItem(QStringLiteral("Nein"), QStringLiteral("N"));
    cb_Bericht->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cb_Bericht->setCurrentIndex(2);
    filter->addWidget(new QLabel(QStringLiteral("Mängelbericht /\r\nQS-Bericht\r\nvorhanden"), this));
    filter->addWidget(cb_Bericht);
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"),
                                        QStringLiteral("Daten gemäß Filter aktualisieren"));
    filter->addWidget(btn_Aktualisieren);
    haupt->addLayout(filter);

    lbl_Titel = benannt(new QLabel(QStringLiteral("Lieferantenbewertungen"), this), "lbl_Titel");
    haupt->addWidget(lbl_Titel);
    grd_Bewertungen = benannt(new mv::comp::TwowDBGrid(this), "grd_Bewertungen");
    _Raster_Einrichten(grd_Bewertungen, ds_LiefBewert,
                       {{QStringLiteral("LIEFNR"), QStringLiteral("Lieferant"), true},
                        {QStringLiteral("LIEFERANTENNAME"), QStringLiteral("Lieferantenname *")},
                        {QStringLiteral("BESTNR"), QStringLiteral("Bestell-~nummer *"), true},
                        {QStringLiteral("BESTPOS"), QStringLiteral("Bestell-~position"), true},
                        {QStringLiteral("LIEFERSCHPOS"), QStringLiteral("Lieferschein-~position *"), true},
                        {QStringLiteral("KENNZEICHEN"), QStringLiteral("Kz"), true},
                        {QStringLiteral("ARTIKELNR"), QStringLiteral("Teile-/Materialnummer *"), true},
                        {QStringLiteral("DATUM"), QStringLiteral("Datum"), true},
                        {QStringLiteral("KRITERIUM"), QStringLiteral("Bewertungskriterium")},
                        {QStringLiteral("SCHLAGWORTTEXT"), QStringLiteral("Info-Text"), true},
                        {QStringLiteral("MELDUNG"), QStringLiteral("Meldung"), true},
                        {QStringLiteral("DATEINAME"), QStringLiteral("Externer~Mängel-~bericht *")},
                        {QStringLiteral("QS_MELDUNG_NUMMER"), QStringLiteral("QS-Bericht *")}});
    grd_Bewertungen->KeyField = QStringLiteral("NUMMER");
    haupt->addWidget(grd_Bewertungen, 1);

    auto* unten = new QHBoxLayout;
    unten->addWidget(new QLabel(QStringLiteral("Bewertungskriterium"), this));
    cb_Kriterium = benannt(new QComboBox(this), "cb_Kriterium");
    unten->addWidget(cb_Kriterium);
    unten->addStretch(1);
    btn_Neu = mv::vcl::button(this, QStringLiteral("btn_Neu"), QStringLiteral("Neu"),
                              QStringLiteral("neue Lieferantenbewertung anlegen"));
    btn_Loeschen = mv::vcl::button(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"),
                                   QStringLiteral("unten selektierte Bewertung löschen"));
    btn_Speichern = mv::vcl::button(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Neu, btn_Loeschen, btn_Speichern, btn_Schliessen})
        unten->addWidget(b);
    haupt->addLayout(unten);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, &TFLiefBewert::_Bereich_Einstellen);
    connect(btn_Neu, &QPushButton::clicked, this, &TFLiefBewert::Neu);
    connect(btn_Loeschen, &QPushButton::clicked, this, &TFLiefBewert::Loeschen);
    connect(btn_Speichern, &QPushButton::clicked, this, &TFLiefBewert::Speichern);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] {
        if (Speichern())
            close();
    });
    connect(cb_Kriterium, &QComboBox::activated, this, [this](int i) {
        if (!qry_LiefBewert->active() || qry_LiefBewert->isEmpty())
            return;
        if (qry_LiefBewert->state() == mv::db::DataSetState::Browse)
            qry_LiefBewert->edit();
        qry_LiefBewert->fieldByName(QStringLiteral("KRITERIUMNR")).setValue(cb_Kriterium->itemData(i));
        qry_LiefBewert->fieldByName(QStringLiteral("KRITERIUM")).setValue(cb_Kriterium->itemText(i));
    });

    berichteAufbauen();

    qry_LiefBewert->beforePost = [](mv::db::DataSet& ds) {
        const QString fehlt = liefbewertung::fehlendeAngaben(ds.fieldByName(QStringLiteral("LIEFNR")).value(),
                                                            ds.fieldByName(QStringLiteral("KRITERIUMNR")).value());
        if (!fehlt.isEmpty()) {
            fehler(liefbewertung::mindestangabenText(fehlt));
            throw mv::db::Abort();
        }
    };
    qry_LiefBewert->afterPost = [this](mv::db::DataSet&) {
        if (ta_Lesen->active())
            ta_Lesen->commitRetaining();
    };
    qry_LiefBewert->afterDelete = qry_LiefBewert->afterPost;
    qry_LiefBewert->onNewRecord = [this](mv::db::DataSet& ds) {
        auto p = datenzugriff::prozedur(ta_Lesen, QStringLiteral("LIEFBEWERT_NEXTNUMMER"));
        p->execProc();
        ds.fieldByName(QStringLiteral("NUMMER")).setValue(p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
        TLiefBewertFelder f;
        f.LiefNr = edt_LiefNr->text();
        f.BestNr = edt_BestNr->text();
        f.BestPos = edt_BestPos->text();
        f.LieferschPos = edt_LieferschPos->text();
        f.Kennzeichen = cb_Kennzeichen->currentData().toString();
        f.Teilenummer = edt_Teilenummer->text();
        QVariantMap werte;
        const bool ok = liefbewertung::neueWerte(f, werte);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            ds.fieldByName(it.key()).setValue(it.value());
        if (!ok)
            fehler(liefbewertung::Ungueltige_Angabe);
    };
}

TFLiefBewert::~TFLiefBewert() = default;

void TFLiefBewert::doShow()
{
    TFQuorForm_MV::doShow();
    if (cb_Kriterium->count() > 0)
        return;
    try {
        datenzugriff::gebunden(ta_Lesen);
        if (!ta_Lesen->active())
            ta_Lesen->start();
        auto q = datenzugriff::abfrage(ta_Lesen, QStringLiteral("select lbk.NUMMER, lbk.KRITERIUM from LIEFBEWERTKRIT lbk "
                                                              "order by lbk.KRITERIUM"));
        q->open();
        for (; !q->eof(); q->next())
            cb_Kriterium->addItem(q->field(1).asString(), q->field(0).asInteger());
        q->close();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("TFLiefBewert.FormShow()"),
                                    QStringLiteral("Fehler beim Ausführen der Abfrage (Bewertungskriterien)."),
                                    datenzugriff::fehlerText(e), &e);
    }
}

void TFLiefBewert::_Bereich_Einstellen()
{
    if (!Speichern())
        return;
    int nummer = -1;
    if (qry_LiefBewert->active() && !qry_LiefBewert->isEmpty())
        nummer = qry_LiefBewert->fieldByName(QStringLiteral("NUMMER")).asInteger();
    std::optional<mv::vcl::WaitCursor> sanduhr(std::in_place);
    qry_LiefBewert->disableControls();
    TLiefBewertFelder f;
    f.LiefNr = edt_LiefNr->text();
    f.BestNr = edt_BestNr->text();
    f.BestPos = edt_BestPos->text();
    f.LieferschPos = edt_LieferschPos->text();
    f.Kennzeichen = cb_Kennzeichen->currentData().toString();
    f.Teilenummer = edt_Teilenummer->text();
    f.DatumAb = edt_DatumAb->text();
    f.DatumBis = edt_DatumBis->text();
    f.Bericht = cb_Bericht->currentData().toString();
    QString sql;
    QVariantMap werte;
    try {
        qry_LiefBewert->close();
        if (!liefbewertung::listeSql(f, sql, werte)) {
            lbl_Titel->setText(QStringLiteral("Lieferantenbewertungen"));
            sanduhr.reset();
            fehler(liefbewertung::Ungueltige_Angabe);
        } else {
            datenzugriff::gebunden(ta_Lesen);
            if (!ta_Lesen->active())
                ta_Lesen->start();
            qry_LiefBewert->setSql(sql);
            fensterbau::parameterSetzen(qry_LiefBewert, werte);
            qry_LiefBewert->open();
            lbl_Titel->setText(QStringLiteral("Lieferantenbewertungen [Anzahl: %1]").arg(qry_LiefBewert->recordCount()));
        }
    } catch (const std::exception& e) {
        lbl_Titel->setText(QStringLiteral("Lieferantenbewertungen"));
        sanduhr.reset();
        _dataGlobal->_Fehlermeldung_Dataset(qry_LiefBewert, QStringLiteral("TFLiefBewert._Bereich_Einstellen()"),
                                            QStringLiteral("Fehler beim Ausführen der Abfrage (Lieferantenbewertungen "
                                                           "ermitteln).\r\n")
                                                + datenzugriff::fehlerText(e),
                                            QString(), &e);
    }
    if (nummer > 0 && qry_LiefBewert->active())
        qry_LiefBewert->locate(QStringLiteral("NUMMER"), nummer);
    qry_LiefBewert->enableControls();
}

void TFLiefBewert::Neu()
{
    if (!qry_LiefBewert->active() || !Speichern())
        return;
    qry_LiefBewert->append();
}

bool TFLiefBewert::Speichern()
{
    if (!qry_LiefBewert->active() || !qry_LiefBewert->isEditing())
        return true;
    try {
        qry_LiefBewert->post();
        return true;
    } catch (const mv::db::Abort&) {
        // refused by the minimum-data check (the box was shown)
        return false;
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_LiefBewert, QStringLiteral("TFLiefBewert.Speichern()"), e);
        return false;
    }
}

void TFLiefBewert::Loeschen()
{
    if (!qry_LiefBewert->active() || qry_LiefBewert->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll die aktuelle Bewertung wirklich gelöscht werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    try {
        if (qry_LiefBewert->state() != mv::db::DataSetState::Browse)
            qry_LiefBewert->cancel();
        qry_LiefBewert->deleteRecord();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_LiefBewert, QStringLiteral("TFLiefBewert.Loeschen()"), e);
    }
}

void TFLiefBewert::doClose(mv::vcl::CloseAction& action)
{
    qry_LiefBewert->close();
    fensterbau::abschliessen(ta_Lesen);
    TFQuorForm_MV::doClose(action);
}
