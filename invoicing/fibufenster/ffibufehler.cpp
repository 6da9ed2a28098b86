/*
 * Shows the problems found before an accounting export and decides whether it may go on. Pruefen
 * is the entry: it creates the window, lets _Set_Fehlertext fill it and judge the lines, and
 * reduces the modal result to true or false. Problems that block leave only closing; mere warnings
 * can be overridden with "Exportieren".
 */
#include "invoicing/fibufenster/ffibufehler.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/knopfzeile.h"
#include "invoicing/fibu/fibupruefung.h"
#include "platform/vcl/messages.h"

TFRechnungFibuFehler::TFRechnungFibuFehler(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFRechnungFibuFehler"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("FiBu-Export: Probleme"));
    resize(640, 420);
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("FiBu-Export: Probleme"));
    // This caption is worded for the blocking case; _Set_Fehlertext replaces it when there are
    // only warnings.
    ip_Kopf->SetCaption(QStringLiteral("Der Export kann nicht durchgeführt werden. Die Analyse hat ergeben, dass für den "
                                       "Export noch wichtige Daten fehlen. Bitte prüfen Sie die betreffenden Belege."));
    haupt->addWidget(ip_Kopf);
    auto* gruppe = new QGroupBox(QStringLiteral("Probleme"), this);
    gruppe->setObjectName(QStringLiteral("gbProbleme"));
    auto* gl = new QVBoxLayout(gruppe);
    mProbleme = new QPlainTextEdit(gruppe);
    mProbleme->setObjectName(QStringLiteral("mProbleme"));
    mProbleme->setReadOnly(true);
    gl->addWidget(mProbleme);
    haupt->addWidget(gruppe, 1);
    auto* knoepfe = new QHBoxLayout();
    knoepfe->addStretch(1);
    btnExportieren = fensterbau::knopf(this, QStringLiteral("btnExportieren"), QStringLiteral("Exportieren"));
    // Locked until _Set_Fehlertext has looked at the lines.
    btnExportieren->setEnabled(false);
    btnSchliessen = fensterbau::knopf(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    knoepfe->addWidget(btnExportieren);
    knoepfe->addWidget(btnSchliessen);
    haupt->addLayout(knoepfe);
    // The buttons need no click handlers: each ends showModal with its result, and Pruefen accepts
    // only mrOk.
    setModalResultButton(btnExportieren, mv::vcl::mrOk);
    setModalResultButton(btnSchliessen, mv::vcl::mrCancel);
}

TFRechnungFibuFehler::~TFRechnungFibuFehler() = default;

void TFRechnungFibuFehler::_Set_Fehlertext(const QStringList& Zeilen)
{
    mProbleme->setPlainText(Zeilen.join(QLatin1Char('\n')));
    // One line containing "! Rech.-Nr." is enough to block the export, wherever it stands in the
    // list; lines without that text count as warnings.
    bool sperre = false;
    for (const QString& z : Zeilen)
        if (z.contains(QStringLiteral("! Rech.-Nr.")))
            sperre = true;
    btnExportieren->setEnabled(!sperre);
    // warnings only: the export may go on, and the text says so
    if (!sperre)
        ip_Kopf->SetCaption(QStringLiteral("Die Analyse hat ergeben, dass für den Export noch Daten fehlen. Bitte prüfen "
                                           "Sie die betreffenden Belege. Mit \"Exportieren\" wird der Export trotzdem "
                                           "durchgeführt."));
}

bool TFRechnungFibuFehler::Pruefen(const QStringList& Zeilen, QWidget* owner)
{
    // Without problems no window appears and the export goes straight on.
    if (Zeilen.isEmpty())
        return true;
    auto* f = new TFRechnungFibuFehler(owner);
    f->_Set_Fehlertext(Zeilen);
    // The lines are checked once more by fibu::sperrt, so a blocking problem yields false even if
    // the window returned mrOk.
    const bool ok = f->showModal() == mv::vcl::mrOk && !fibu::sperrt(Zeilen);
    // The result has been stored before, since `f` must not be used after this.
    f->free();
    return ok;
}
