#pragma once
// TFSQL_Anzeige ("SQL-Anzeige"): shows the SQL text behind a window's
// dataset so that it can be copied. List windows create it with their query
// (CreateSQL) and show it modally.
#include <QStringList>
#include <functional>

#include "core/forms/quorform_mv.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace mv::comp {
class TInfoPanel;
}

// the program's administrator mode (wired by the program block; without it
// the section "DB-Komponente" stays hidden)
inline std::function<bool()> SQL_Anzeige_Administratormodus;

class TFSQL_Anzeige : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFSQL_Anzeige(QWidget* owner = nullptr);

    // owner window, the SQL lines (copied), the dataset component's name and
    // the owner window's caption
    static TFSQL_Anzeige* CreateSQL(QWidget* owner, const QStringList& sql, const QString& komponente,
                                    const QString& formularCaption);

    // the show step: header title, component field, the lines
    void FQuorForm_MVShow();

    QStringList SQL() const { return m_sql; }

    mv::comp::TInfoPanel* ipKopf;
    mv::comp::TInfoPanel* ipKomponente;
    QLineEdit* edtKomponente;
    QPlainTextEdit* memSQL;
    QPushButton* btnSchliessen;

protected:
    void doShow() override;

private:
    QStringList m_sql;
    QString m_komponente;
    QString m_formularCaption;
};
