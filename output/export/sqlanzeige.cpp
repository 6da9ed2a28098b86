/*
 * Builds a read-only window for a list of SQL lines and fills it when it is shown. The constructor
 * only lays out the controls. CreateSQL then stores the lines, the component name and the caller's
 * caption in the new form, and the show step copies them into the controls. The values therefore
 * have to be in place before the form is shown.
 */
#include "output/export/sqlanzeige.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"

TFSQL_Anzeige::TFSQL_Anzeige(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FSQL_Anzeige"));
    setCaption(QStringLiteral("SQL-Anzeige"));
    auto* haupt = new QVBoxLayout(this);
    ipKopf = new mv::comp::TInfoPanel(this);
    ipKopf->setObjectName(QStringLiteral("ipKopf"));
    ipKopf->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    ipKopf->SetTitle(QStringLiteral("SQL-Anzeige"));
    ipKopf->SetCaption(QStringLiteral("Das angezeigte SQL kann hier zu Testzwecken kopiert werden."));
    ipKopf->setMinimumHeight(55);
    haupt->addWidget(ipKopf);

    ipKomponente = new mv::comp::TInfoPanel(this);
    ipKomponente->setObjectName(QStringLiteral("ipKomponente"));
    ipKomponente->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptTitlePanel);
    ipKomponente->SetTitle(QStringLiteral("DB-Komponente"));
    ipKomponente->setMinimumHeight(55);
    auto* kl = new QVBoxLayout(ipKomponente);
    // The top margin of 26 leaves room for the panel's title, which is not part of this layout.
    kl->setContentsMargins(4, 26, 4, 4);
    edtKomponente = new QLineEdit(ipKomponente);
    edtKomponente->setObjectName(QStringLiteral("edtKomponente"));
    edtKomponente->setReadOnly(true);
    kl->addWidget(edtKomponente);
    haupt->addWidget(ipKomponente);

    memSQL = new QPlainTextEdit(this);
    memSQL->setObjectName(QStringLiteral("memSQL"));
    memSQL->setReadOnly(true);
    haupt->addWidget(memSQL, 1);

    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);
    setCancelButton(btnSchliessen);
    setModalResultButton(btnSchliessen, mv::vcl::mrCancel);
}

TFSQL_Anzeige* TFSQL_Anzeige::CreateSQL(QWidget* owner, const QStringList& sql, const QString& komponente,
                                        const QString& formularCaption)
{
    auto* f = mv::vcl::createForm<TFSQL_Anzeige>(owner);
    f->m_sql = sql;
    f->m_komponente = komponente;
    f->m_formularCaption = formularCaption;
    return f;
}

void TFSQL_Anzeige::doShow()
{
    // The controls are filled first, so that the base class's show step already finds the final
    // texts and the visibility of ipKomponente.
    FQuorForm_MVShow();
    TFQuorForm_MV::doShow();
}

void TFSQL_Anzeige::FQuorForm_MVShow()
{
    ipKopf->SetTitle(QStringLiteral("SQL-Anzeige Formular \"") + m_formularCaption + QStringLiteral("\""));
    edtKomponente->setText(m_komponente);
    // Calling an empty std::function throws std::bad_function_call, so the function is tested
    // before it is called.
    ipKomponente->setVisible(SQL_Anzeige_Administratormodus && SQL_Anzeige_Administratormodus());
    memSQL->setPlainText(m_sql.join(QStringLiteral("\n")));
}
