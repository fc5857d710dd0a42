-- The rights of the program's own account on the central and management databases.
-- scripts/run-local.sh applies it with @CUENTA@ ('user'@'host'), @CENTRAL@ and @GESTION@
-- (database names) replaced. The program reads and writes rows and does nothing else: no
-- DROP, ALTER, CREATE, CREATE ROUTINE or GRANT on any table. Closing the working day deletes
-- its day tables' rows and keeps their ticket numbering through the stored procedure
-- `vaciar_dia`, which runs with the rights of the account that loaded the schema. Archiving the
-- day's tickets gathers what changed in temporary tables of its own session. A stored
-- procedure the program calls needs EXECUTE: grant it here, by name.
GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES ON `@CENTRAL@`.* TO @CUENTA@;
GRANT SELECT, INSERT, UPDATE, DELETE ON `@GESTION@`.* TO @CUENTA@;
GRANT EXECUTE ON PROCEDURE `@CENTRAL@`.`abrir_venta_ganadores` TO @CUENTA@;
GRANT EXECUTE ON PROCEDURE `@CENTRAL@`.`cerrar_venta_ganadores` TO @CUENTA@;
GRANT EXECUTE ON PROCEDURE `@CENTRAL@`.`vaciar_dia` TO @CUENTA@;
GRANT EXECUTE ON PROCEDURE `@CENTRAL@`.`turnar_guardias_venta` TO @CUENTA@;
