-- The rights of the program's own account on the central and management databases.
-- scripts/run-local.sh applies it with @CUENTA@ ('user'@'host'), @CENTRAL@ and @GESTION@
-- (database names) replaced. The program reads and writes rows and does nothing else: no
-- DROP, ALTER, CREATE, CREATE ROUTINE or GRANT there. Closing the working day empties its six
-- day tables with TRUNCATE (their ids start again at 1), which takes DROP on those tables
-- only. A stored procedure the program calls later needs EXECUTE: grant it here, by name.
GRANT SELECT, INSERT, UPDATE, DELETE ON `@CENTRAL@`.* TO @CUENTA@;
GRANT DROP ON `@CENTRAL@`.`ma_principal` TO @CUENTA@;
GRANT DROP ON `@CENTRAL@`.`tablafija` TO @CUENTA@;
GRANT DROP ON `@CENTRAL@`.`macuares` TO @CUENTA@;
GRANT DROP ON `@CENTRAL@`.`macuares_totales` TO @CUENTA@;
GRANT DROP ON `@CENTRAL@`.`combinaciones_general` TO @CUENTA@;
GRANT DROP ON `@CENTRAL@`.`ventas_auditoria` TO @CUENTA@;
GRANT SELECT, INSERT, UPDATE, DELETE ON `@GESTION@`.* TO @CUENTA@;
GRANT EXECUTE ON PROCEDURE `@CENTRAL@`.`abrir_venta_ganadores` TO @CUENTA@;
GRANT EXECUTE ON PROCEDURE `@CENTRAL@`.`cerrar_venta_ganadores` TO @CUENTA@;
