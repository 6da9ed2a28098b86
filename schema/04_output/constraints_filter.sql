-- The lists of an overview: own and public filters of one filter box.
CREATE INDEX IDX_USERFILTER_BOX ON USERFILTER (FILTERBOXNAME, PERSID);
