-- Tables the article's drawings, statistics and pickers read that belong to
-- later areas, with the columns used here: delivery-note positions (the
-- delivery statistics); the number generator of the filed documents.

-- (delivery-note positions LIEFPOS are declared with shipping in schema/12_shipping)

-- (the pre-calculation articles the picker reads are declared with the
-- pre-calculation in schema/08_quotations)

CREATE GENERATOR GEN_DOKUMENTE;
