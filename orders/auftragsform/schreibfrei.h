#pragma once
// The order form's own writes pass the read-only marks of the grid's user;
// the marks come back when the guard goes.
#include <QList>

#include "platform/db/dataset.h"
#include "platform/db/field.h"

class Schreibfrei {
public:
    explicit Schreibfrei(mv::db::DataSet& ds)
    {
        for (mv::db::Field* f : ds.fields())
            if (f->readOnly()) {
                f->setReadOnly(false);
                m_felder << f;
            }
    }
    ~Schreibfrei()
    {
        for (mv::db::Field* f : std::as_const(m_felder))
            f->setReadOnly(true);
    }
    Schreibfrei(const Schreibfrei&) = delete;
    Schreibfrei& operator=(const Schreibfrei&) = delete;

private:
    QList<mv::db::Field*> m_felder;
};
