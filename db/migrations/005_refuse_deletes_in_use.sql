-- 005: rows in use are not deleted from under another client.
--  * An operation kind used by a priced operation cannot be deleted, and a
--    priced operation's norms go with it.
--  * A nomenclature group is deleted only when no product is in it; a product
--    put into the group by another client after the window's count makes the
--    delete fail (SQLSTATE 23503) instead of leaving the product in no group.
--  * A product goes together with its production log rows, and a group only
--    when no hour-paid work is booked to it; the windows count those rows
--    first.  A row another client writes meanwhile makes the delete fail
--    (SQLSTATE 23503): the writer holds the product or group row while it
--    writes, so the delete waits for it and then sees its row.
-- The foreign keys check the rows written from now on; rows already there
-- are not checked, so older data never blocks this migration.
-- Revert: ALTER TABLE … DROP CONSTRAINT oper_vid_fkey, norm_o_id_fkey,
-- gds_and_srv_id_class_item_fkey; DROP TRIGGER hold_product, hold_group,
-- refuse_delete_in_use (on gds_and_srv and item); DROP FUNCTION
-- accounts_dep.hold_referred_row(), accounts_dep.refuse_delete_in_use().

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'oper_vid_fkey'
                      AND conrelid = 'accounts_dep.oper'::regclass) THEN
        ALTER TABLE accounts_dep.oper
            ADD CONSTRAINT oper_vid_fkey FOREIGN KEY (vid)
            REFERENCES accounts_dep.vid_oper (id) NOT VALID;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'norm_o_id_fkey'
                      AND conrelid = 'accounts_dep.norm'::regclass) THEN
        ALTER TABLE accounts_dep.norm
            ADD CONSTRAINT norm_o_id_fkey FOREIGN KEY (o_id)
            REFERENCES accounts_dep.oper (id) ON DELETE CASCADE NOT VALID;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'gds_and_srv_id_class_item_fkey'
                      AND conrelid = 'cmn_gds_and_srv.gds_and_srv'::regclass) THEN
        ALTER TABLE cmn_gds_and_srv.gds_and_srv
            ADD CONSTRAINT gds_and_srv_id_class_item_fkey FOREIGN KEY (id_class_item)
            REFERENCES cmn_classifier.item (id) NOT VALID;
    END IF;
END
$$;

CREATE OR REPLACE FUNCTION accounts_dep.hold_referred_row() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_TABLE_NAME = 'smena' THEN
        PERFORM 1 FROM cmn_gds_and_srv.gds_and_srv WHERE id = NEW.i_id FOR KEY SHARE;
    ELSE
        PERFORM 1 FROM cmn_classifier.item WHERE id = NEW.id_nom FOR KEY SHARE;
    END IF;
    RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS hold_product ON accounts_dep.smena;
CREATE TRIGGER hold_product BEFORE INSERT OR UPDATE OF i_id ON accounts_dep.smena
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.hold_referred_row();
DROP TRIGGER IF EXISTS hold_group ON accounts_dep.fatigue;
CREATE TRIGGER hold_group BEFORE INSERT OR UPDATE OF id_nom ON accounts_dep.fatigue
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.hold_referred_row();

CREATE OR REPLACE FUNCTION accounts_dep.refuse_delete_in_use() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    -- Only the log rows the products window counts before it asks (from the
    -- first day of last month's number in the year 2000 on); older rows have
    -- always been left behind by a product delete.
    IF TG_TABLE_NAME = 'gds_and_srv'
       AND EXISTS (SELECT 1 FROM accounts_dep.smena s
                    WHERE s.i_id = OLD.id
                      AND s.data >= make_date(2000, CASE WHEN extract(month FROM current_date) = 1 THEN 12
                                                         ELSE extract(month FROM current_date)::int - 1 END, 1)) THEN
        RAISE foreign_key_violation
            USING MESSAGE = format('product %s still has production log rows (smena)', OLD.id);
    END IF;
    IF TG_TABLE_NAME = 'item'
       AND EXISTS (SELECT 1 FROM accounts_dep.fatigue f WHERE f.id_nom = OLD.id) THEN
        RAISE foreign_key_violation
            USING MESSAGE = format('group %s still has hour-paid work (fatigue)', OLD.id);
    END IF;
    RETURN OLD;
END
$$;

DROP TRIGGER IF EXISTS refuse_delete_in_use ON cmn_gds_and_srv.gds_and_srv;
CREATE TRIGGER refuse_delete_in_use BEFORE DELETE ON cmn_gds_and_srv.gds_and_srv
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.refuse_delete_in_use();
DROP TRIGGER IF EXISTS refuse_delete_in_use ON cmn_classifier.item;
CREATE TRIGGER refuse_delete_in_use BEFORE DELETE ON cmn_classifier.item
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.refuse_delete_in_use();
