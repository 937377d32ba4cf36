-- Kind names that more than one kind carries: one line per name, written as
-- the oldest kind writes it.
SELECT format('вид операции «%s» повторяется с кодами %s',
              (array_agg(vid ORDER BY id))[1], string_agg(id::text, ', ' ORDER BY id))
  FROM accounts_dep.vid_oper
 WHERE vid IS NOT NULL
 GROUP BY upper(vid)
HAVING count(*) > 1
 ORDER BY upper(vid)
