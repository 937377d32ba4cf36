-- 001: the indexes the client's statements find their rows by (a day's log,
-- a worker's month, a month's timesheet lines and hour-paid work, a product's
-- operations and norms).  Plain indexes: no data can block them.
-- Revert: DROP INDEX of each name below (the client then runs, slower).
CREATE INDEX IF NOT EXISTS person_s_code_idx ON cmn_contractor.person (s_code);
CREATE INDEX IF NOT EXISTS item_level_idx ON cmn_classifier.item (id_level);
CREATE INDEX IF NOT EXISTS gds_and_srv_class_item_idx ON cmn_gds_and_srv.gds_and_srv (id_class_item);
CREATE INDEX IF NOT EXISTS person_fio_idx ON accounts_dep.person (fio);
CREATE INDEX IF NOT EXISTS oper_i_id_idx ON accounts_dep.oper (i_id);
CREATE INDEX IF NOT EXISTS oper_vid_idx ON accounts_dep.oper (vid);
CREATE INDEX IF NOT EXISTS norm_o_id_idx ON accounts_dep.norm (o_id);
CREATE INDEX IF NOT EXISTS smena_data_smena_idx ON accounts_dep.smena (data, smena);
CREATE INDEX IF NOT EXISTS smena_w_id_data_idx ON accounts_dep.smena (w_id, data);
CREATE INDEX IF NOT EXISTS smena_i_id_idx ON accounts_dep.smena (i_id);
CREATE INDEX IF NOT EXISTS smena_o_id_idx ON accounts_dep.smena (o_id);
CREATE INDEX IF NOT EXISTS h_tabel_w_id_month_idx ON accounts_dep.h_tabel (w_id, month, year);
CREATE INDEX IF NOT EXISTS h_tabel_year_month_idx ON accounts_dep.h_tabel (year, month);
CREATE INDEX IF NOT EXISTS fatigue_d_date_idx ON accounts_dep.fatigue (d_date);
CREATE INDEX IF NOT EXISTS fatigue_id_p_d_date_idx ON accounts_dep.fatigue (id_p, d_date);
CREATE INDEX IF NOT EXISTS fatigue_id_nom_idx ON accounts_dep.fatigue (id_nom);
CREATE INDEX IF NOT EXISTS fatigue_month_idx ON accounts_dep.fatigue (i_year, i_mnth);
CREATE INDEX IF NOT EXISTS person_temp_id_smena_idx ON accounts_dep.person_temp (id_smena);
CREATE INDEX IF NOT EXISTS painting_temp_id_p_idx ON accounts_dep.painting_temp (id_p);
