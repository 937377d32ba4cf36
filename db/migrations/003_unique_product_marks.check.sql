-- Marks that more than one goods item carries: one line per mark, named as
-- the oldest item writes it.
SELECT format('марка «%s» повторяется у товаров с кодами %s',
              (array_agg(trim(s_caption) ORDER BY id))[1], string_agg(id::text, ', ' ORDER BY id))
  FROM cmn_gds_and_srv.gds_and_srv
 WHERE s_caption IS NOT NULL
 GROUP BY upper(trim(s_caption))
HAVING count(*) > 1
 ORDER BY upper(trim(s_caption))
