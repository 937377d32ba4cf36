-- 002: the reserved rows 7777..7780 (maintenance work, average piecework,
-- helper work, painting operator) that the program refers to by fixed id,
-- and the trigger that keeps them from being deleted.  A reserved id already
-- taken keeps its row.  A sequence that has not yet reached them is moved
-- past them, so a new row never takes a reserved id.
-- Revert: DROP TRIGGER keep_reserved ON accounts_dep.vid_oper,
-- accounts_dep.oper and cmn_gds_and_srv.gds_and_srv; DROP FUNCTION
-- accounts_dep.keep_reserved(); the rows themselves are left (the log refers
-- to them).

DO $$
DECLARE
    seq text;
BEGIN
    FOREACH seq IN ARRAY ARRAY['accounts_dep.vid_oper_id_seq', 'accounts_dep.oper_id_seq',
                               'accounts_dep.norm_id_seq', 'cmn_gds_and_srv.gds_and_srv_id_seq'] LOOP
        EXECUTE format('SELECT setval(%L, 7780) WHERE (SELECT last_value FROM %s) < 7780', seq, seq);
    END LOOP;
END
$$;

INSERT INTO accounts_dep.vid_oper (id, vid) VALUES
    (7777, 'хоз. работы'),
    (7778, 'ср. сдельная'),
    (7779, 'подсобные работы'),
    (7780, 'оператор покраски')
ON CONFLICT (id) DO NOTHING;

INSERT INTO cmn_gds_and_srv.gds_and_srv (id, s_caption, s_description, id_msm_bs, massa, id_class_item) VALUES
    (7777, 'Хоз. работы', '', 6, 0, 2),
    (7778, 'Ср. сдельная', '', 6, 0, 2),
    (7779, 'Подсобные работы', '', 6, 0, 2),
    (7780, 'Оператор покраски', '', 6, 0, 2)
ON CONFLICT (id) DO NOTHING;

INSERT INTO accounts_dep.oper (id, vid, naimen, i_id, cena_new) VALUES
    (7777, 7777, 0, 7777, 0),
    (7778, 7778, 0, 7778, 0),
    (7779, 7779, 0, 7779, 0),
    (7780, 7780, 0, 7780, 0)
ON CONFLICT (id) DO NOTHING;

-- Hourly prices of maintenance and average-piecework work.  The helper and
-- painting-operator operations have no norm, so the price list never offers
-- them for a position.  An operation that has its norms already keeps them.
INSERT INTO accounts_dep.norm (id, o_id, norma, price, prize)
SELECT v.id, v.o_id, 1, v.price, 0
  FROM (VALUES (7777, 7777, 150::float8), (7778, 7778, 180::float8)) v (id, o_id, price)
 WHERE NOT EXISTS (SELECT 1 FROM accounts_dep.norm n WHERE n.o_id = v.o_id)
ON CONFLICT (id) DO NOTHING;

CREATE OR REPLACE FUNCTION accounts_dep.keep_reserved() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.id BETWEEN 7777 AND 7780 THEN
        RAISE EXCEPTION 'Служебная запись % (%) не может быть удалена', OLD.id, TG_TABLE_NAME;
    END IF;
    RETURN OLD;
END
$$;

DROP TRIGGER IF EXISTS keep_reserved ON accounts_dep.vid_oper;
CREATE TRIGGER keep_reserved BEFORE DELETE ON accounts_dep.vid_oper
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.keep_reserved();
DROP TRIGGER IF EXISTS keep_reserved ON accounts_dep.oper;
CREATE TRIGGER keep_reserved BEFORE DELETE ON accounts_dep.oper
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.keep_reserved();
DROP TRIGGER IF EXISTS keep_reserved ON cmn_gds_and_srv.gds_and_srv;
CREATE TRIGGER keep_reserved BEFORE DELETE ON cmn_gds_and_srv.gds_and_srv
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.keep_reserved();
