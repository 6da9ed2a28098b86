// The multi-location conversion check.
#include "stock/lagerorte/fcheckumstellungmultilager.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

// Builds the check window and runs the check behind its two buttons. A button hands its part kind,
// "A" or "M", to Pruefen, which has Teile_Ohne_Umbuchung collect the part numbers through the
// window's own transaction ta_Lokal and writes them into the result box, one per line. Database
// faults travel up to Pruefen and are reported there. Closing the window finishes ta_Lokal before
// the base class closes.
TFCheckUmstellungMultilager::TFCheckUmstellungMultilager(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FCheckUmstellungMultilager"));
    setClassName(QStringLiteral("TFCheckUmstellungMultilager"));
    setCaption(QStringLiteral("Überprüfung der Umstellung der Lagerbewegungen auf Multilager"));
    resize(640, 480);
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Hier werden nach der Umstellung eines Moltrevo-Kunden auf die Multilager-Basis "
                                           "alle Teile (Artikel und Material) geprüft, ob diese in den Lagerbewegungen "
                                           "den erforderlichen Umbuchungssatz aufweisen."),
                            this);
    kopf->setWordWrap(true);
    v->addWidget(kopf);
    auto* optionen = benannt(new QGroupBox(QStringLiteral("Optionen"), this), "pnlOptionen");
    auto* o = new QHBoxLayout(optionen);
    btnArtikelPruefen =
        fensterbau::knopf(optionen, QStringLiteral("btnArtikelPruefen"), QStringLiteral("Artikel\r\nprüfen"));
    btnMaterialPruefen =
        fensterbau::knopf(optionen, QStringLiteral("btnMaterialPruefen"), QStringLiteral("Material\r\nprüfen"));
    o->addWidget(btnArtikelPruefen);
    o->addWidget(btnMaterialPruefen);
    o->addStretch();
    v->addWidget(optionen);
    auto* ergebnis = benannt(new QGroupBox(QStringLiteral("Ergebnis"), this), "pnlErgebnis");
    auto* e = new QVBoxLayout(ergebnis);
    mmErgebnis = benannt(new QPlainTextEdit(ergebnis), "mmErgebnis");
    mmErgebnis->setReadOnly(true);
    e->addWidget(mmErgebnis);
    v->addWidget(ergebnis, 1);
    connect(btnArtikelPruefen, &QPushButton::clicked, this, [this] { Pruefen(QStringLiteral("A")); });
    connect(btnMaterialPruefen, &QPushButton::clicked, this, [this] { Pruefen(QStringLiteral("M")); });
}

// Walks all parts of the kind and looks up the newest movement of each one, so it runs one small
// query per part.
QStringList TFCheckUmstellungMultilager::Teile_Ohne_Umbuchung(mv::db::Transaction* t, const QString& TeileArt)
{
    TransaktionsWaechter ta(datenzugriff::gebunden(t), TransaktionsBeginn::Neu);
    QStringList teile;
    // Any kind other than "M" reads the articles. The order by is what makes the result ascending.
    auto alle = datenzugriff::abfrage(
        t, TeileArt == QLatin1String("M")
               ? QStringLiteral("select m.MATERIALNR from MATSTAMM m order by m.MATERIALNR")
               : QStringLiteral("select a.ARTIKELNR from ARTIKEL a order by a.ARTIKELNR"));
    // The number breaks ties between movements with the same DATUM: of 41 and 42 the query returns
    // 42. The text stays the same for every part, only the parameters change.
    auto letzte = datenzugriff::abfrage(
        t, QStringLiteral("select first(1) lb.NUMMER, lb.BUCHUNGSGRUND from LAGERBEW lb where lb.TEILENR = :CTEILENR "
                          "and lb.TEILEART = :CTEILEART order by lb.DATUM desc, lb.NUMMER desc"));
    alle->open();
    for (; !alle->eof(); alle->next()) {
        const QString nr = alle->field(0).asString();
        // The query must be closed before it gets new parameters and is opened for the next part.
        letzte->close();
        letzte->paramByName(QStringLiteral("CTEILENR")).setAsString(nr);
        letzte->paramByName(QStringLiteral("CTEILEART")).setAsString(TeileArt);
        letzte->open();
        // Only the newest movement counts: a part with 99 followed by another reason is listed,
        // one ending in 99 is not. No row means no movements, and the part is skipped.
        if (!letzte->eof() && letzte->fieldByName(QStringLiteral("BUCHUNGSGRUND")).asInteger() != 99)
            teile << nr;
        letzte->close();
    }
    alle->close();
    // Reached only when both queries have run to their end; an exception leaves before the commit.
    ta.festschreiben();
    return teile;
}

void TFCheckUmstellungMultilager::Pruefen(const QString& TeileArt)
{
    mv::vcl::WaitCursor sanduhr;
    mmErgebnis->clear();
    // Lets the emptied box be painted before the long check blocks the event loop.
    QCoreApplication::processEvents();
    try {
        mmErgebnis->setPlainText(Teile_Ohne_Umbuchung(ta_Lokal, TeileArt).join(QLatin1Char('\n')));
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFCheckUmstellungMultilager.Pruefen()"),
                                        QStringLiteral("Problem beim Prüfen der Lagerbewegungen."),
                                        datenzugriff::fehlerText(e), &e);
    }
}

void TFCheckUmstellungMultilager::doClose(mv::vcl::CloseAction& action)
{
    // The transaction is finished while the window still exists, ahead of the base class's close.
    fensterbau::abschliessen(ta_Lokal);
    TFQuorForm_MV::doClose(action);
}
