-- Sistema Hípico: tablas de la base de datos central.
--
-- Crea la estructura actual (configuracion.version = 40004) y los tipos de movimiento de
-- cliente (`tipo_deposito`). No crea la base de datos ni inserta la fila de `configuracion`
-- ni la fila de `caballos_ganadores`: las cargan los scripts de instalación.
--
-- Reglas de esta estructura:
-- * Todas las tablas son InnoDB, utf8mb4 y tienen clave primaria (replicación).
-- * Las tablas que se insertan por posición (INSERT ... VALUES con un valor por columna)
--   conservan exactamente el orden y el número de columnas: `ma_principal`,
--   `ventas_ganadores`, `tablafija`, `macuares`, `combinaciones_general`, `bitacora`,
--   `bitacora_tf`, `jugadas_clientes`, `descargas`, `condicionados`,
--   `ventas_auditoria`, `carreras_remate` y `usuarios`. No cambiar su orden.
-- * Montos, unidades, dividendos, precios y porcentajes: DECIMAL(18,4), nunca FLOAT.
-- * Las llaves de control (`llave` .. `llave6`) son texto encriptado con bytes 0-255:
--   columnas latin1 binarias para que vuelvan byte por byte.
-- * Claves y códigos de acceso guardados: VARCHAR(255), caben los hash argon2id.
-- * El servidor trabaja en modo estricto: toda columna NOT NULL tiene un valor por
--   omisión. Las fechas que quedan vacías hasta un evento (cobro, salida) son NULL.
-- * `grupo` es siempre el código del centro; `ch` es el nombre del centro, su código o
--   el login del vendedor según la tabla (ver cada tabla).

-- ---------------------------------------------------------------------------------
-- Centros, grupos de centros, usuarios y clientes
-- ---------------------------------------------------------------------------------

-- Centros hípicos: una fila por centro. `grupo` es el código (siglas), `ch` el nombre.
CREATE TABLE `grupos` (
    `id_grupo` INT NOT NULL AUTO_INCREMENT,
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `ch` VARCHAR(100) NOT NULL DEFAULT '',
    `subgrupo` VARCHAR(20) NOT NULL DEFAULT 'N/A',
    `contacto` VARCHAR(100) NOT NULL DEFAULT '',
    `telefono` VARCHAR(45) NOT NULL DEFAULT '',
    `correo` VARCHAR(100) NOT NULL DEFAULT '',
    `encargado` VARCHAR(100) NOT NULL DEFAULT '',
    `telefono_enc` VARCHAR(45) NOT NULL DEFAULT '',
    `fecha_ingreso` DATE NOT NULL DEFAULT '0000-00-00',
    -- vacía mientras el centro siga activo
    `fecha_salida` DATE NULL DEFAULT NULL,
    -- encabezado del ticket cuando configuracion.impresion_datos = 2
    `name_empresa` VARCHAR(100) NOT NULL DEFAULT '',
    `rif_empresa` VARCHAR(45) NOT NULL DEFAULT '',
    `direccion_empresa` VARCHAR(255) NOT NULL DEFAULT '',
    `tlf_empresa` VARCHAR(45) NOT NULL DEFAULT '',
    `mensajech` VARCHAR(500) NOT NULL DEFAULT '',
    -- juegos y porcentajes
    `ganadores` TINYINT NOT NULL DEFAULT 0,
    `tablafija` TINYINT NOT NULL DEFAULT 0,
    `macuare` TINYINT NOT NULL DEFAULT 0,
    `por_ch` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `por_casa` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `por_admin` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `conx_tf` VARCHAR(100) NOT NULL DEFAULT '',
    `conx_td` VARCHAR(100) NOT NULL DEFAULT '',
    `conx_pt` VARCHAR(100) NOT NULL DEFAULT '',
    -- opciones de venta y de la consola del gerente
    `ticket_cobro` TINYINT NOT NULL DEFAULT 0,
    `duracionboletos` INT NOT NULL DEFAULT 0,
    `anular_boleto_win` TINYINT NOT NULL DEFAULT 0,
    `clientes` TINYINT NOT NULL DEFAULT 0,
    `apuesta_maxwin` INT NOT NULL DEFAULT 0,
    `mascara` TINYINT NOT NULL DEFAULT 0,
    `min_bs` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `min_dol` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `verboletostaq` INT NOT NULL DEFAULT 0,
    `cupoviptf` INT NOT NULL DEFAULT 0,
    `bloqueo` TINYINT NOT NULL DEFAULT 0,
    `visualboletosgerente` INT NOT NULL DEFAULT 0,
    `gerente_eliminar` INT NOT NULL DEFAULT 0,
    `admincupo` INT NOT NULL DEFAULT 0,
    `admindiv` INT NOT NULL DEFAULT 0,
    `permitirpdiv` INT NOT NULL DEFAULT 0,
    `report_taqs` INT NOT NULL DEFAULT 0,
    `condicionado` INT NOT NULL DEFAULT 0,
    `mododiv` INT NOT NULL DEFAULT 0,
    `divopc` INT NOT NULL DEFAULT 0,
    -- cupo del centro (el mismo dato que `dividendos`.`cupo`)
    `cupo` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `veces_mc` INT NOT NULL DEFAULT 0,
    `apuesta_max_mc` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cupo_mc` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `mensajemc` VARCHAR(500) NOT NULL DEFAULT '',
    `mc6` INT NOT NULL DEFAULT 0,
    -- desde el nivel de esquema 27001
    `hdp` TINYINT NOT NULL DEFAULT 0,
    `por_hdp` DECIMAL(18,4) NOT NULL DEFAULT 0,
    -- subastas (remates)
    `subastas` INT NOT NULL DEFAULT 0,
    `rematetam` INT NOT NULL DEFAULT 0,
    `por_remate` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `por_rematador` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tablazo` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tablaz1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tablaz2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tablaz3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tablaz4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `no_aut_3t` INT NOT NULL DEFAULT 0,
    `redondear` TINYINT NOT NULL DEFAULT 0,
    `pradmincrear` TINYINT NOT NULL DEFAULT 0,
    `minimo_remate` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `poted` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `doblaje` TINYINT NOT NULL DEFAULT 0,
    `ccasarem` INT NOT NULL DEFAULT 0,
    -- reglas de dividendos del centro (mismas columnas que `dividendos`)
    `rangos` INT NOT NULL DEFAULT 0,
    `rango1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango6` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango7` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango8` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango9` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango10` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `valor_r1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `valor_r2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `valor_r3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `valor_r4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `valor_r5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `opciondiv1` INT NOT NULL DEFAULT 0,
    `opciondiv2` INT NOT NULL DEFAULT 0,
    `opciondiv3` INT NOT NULL DEFAULT 0,
    `opciondiv4` INT NOT NULL DEFAULT 0,
    `empate` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empate1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empate2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empate3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empate4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empate5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empatemin` INT NOT NULL DEFAULT 0,
    `4cabr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabvr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabvr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabop1` INT NOT NULL DEFAULT 0,
    `4cabop2` INT NOT NULL DEFAULT 0,
    `5cabr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabvr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabvr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabop1` INT NOT NULL DEFAULT 0,
    `5cabop2` INT NOT NULL DEFAULT 0,
    `6cabr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabvr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabvr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabop1` INT NOT NULL DEFAULT 0,
    `6cabop2` INT NOT NULL DEFAULT 0,
    `7cabr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabvr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabvr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabop1` INT NOT NULL DEFAULT 0,
    `7cabop2` INT NOT NULL DEFAULT 0,
    `topefavorito` DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`id_grupo`),
    UNIQUE KEY `uk_grupos_grupo` (`grupo`),
    KEY `idx_grupos_ch` (`ch`),
    KEY `idx_grupos_subgrupo` (`subgrupo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Grupos de centros. Las filas se cargan fuera del sistema.
CREATE TABLE `subgrupos` (
    `id_subgrupo` INT NOT NULL AUTO_INCREMENT,
    `subgrupo` VARCHAR(20) NOT NULL DEFAULT '',
    `nombre` VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (`id_subgrupo`),
    UNIQUE KEY `uk_subgrupos_subgrupo` (`subgrupo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Usuarios. Se inserta por posición: 13 columnas en este orden (nivel de esquema 27001).
-- Tras `nivel` la inserción da textos vacíos salvo `fecha_ingreso`; el programa envía
-- NULL en `hora_ingreso` y en `id_usuario` (la clave la genera el servidor).
-- `usuario` usa una intercalación sin distinción de mayúsculas: la búsqueda del login
-- encuentra la fila y el programa compara luego el texto exacto.
CREATE TABLE `usuarios` (
    `usuario` VARCHAR(45) NOT NULL DEFAULT '',
    -- hash argon2id de la clave (o la forma encriptada antigua hasta el primer ingreso)
    `clave` VARCHAR(255) NOT NULL DEFAULT '',
    `estatus` VARCHAR(10) NOT NULL DEFAULT 'Activo',
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `nombre` VARCHAR(100) NOT NULL DEFAULT '',
    `nivel` VARCHAR(30) NOT NULL DEFAULT '',
    -- MAC del PC de la sesión abierta; vacía = sin sesión
    `mac` VARCHAR(45) NOT NULL DEFAULT '',
    `ip_pc` VARCHAR(45) NOT NULL DEFAULT '',
    `fecha_ingreso` DATE NOT NULL DEFAULT '0000-00-00',
    -- hora del último ingreso; vacía hasta el primer ingreso
    `hora_ingreso` TIME NULL DEFAULT NULL,
    `version` VARCHAR(10) NOT NULL DEFAULT '',
    -- columna agregada en el nivel de esquema 27001; el sistema sólo le da texto vacío
    `extra` VARCHAR(255) NOT NULL DEFAULT '',
    `id_usuario` INT NOT NULL AUTO_INCREMENT,
    PRIMARY KEY (`id_usuario`),
    UNIQUE KEY `uk_usuarios_usuario` (`usuario`),
    KEY `idx_usuarios_grupo` (`grupo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Cuentas de clientes (jugadores) de un centro. `ch` es el código del centro.
-- El saldo es la suma de `jugadas_clientes`.`monto`.
CREATE TABLE `clientes` (
    `id_cliente` INT NOT NULL AUTO_INCREMENT,
    `cliente` VARCHAR(100) NOT NULL DEFAULT '',
    `observacion` VARCHAR(255) NOT NULL DEFAULT '',
    -- 0 cliente ordinario, 2 prepagado; todo tipo distinto de 0 cuenta como VIP
    `tipo_cliente` INT NOT NULL DEFAULT 0,
    `usuario` VARCHAR(45) NOT NULL DEFAULT '',
    `clave` VARCHAR(255) NOT NULL DEFAULT '',
    `ch` VARCHAR(20) NOT NULL DEFAULT '',
    `estatus` VARCHAR(10) NOT NULL DEFAULT '',
    `fecha_ingreso` DATE NOT NULL DEFAULT '0000-00-00',
    `id_usuario` INT NOT NULL DEFAULT 0,
    `cupo` DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`id_cliente`),
    UNIQUE KEY `uk_clientes_cliente` (`cliente`),
    KEY `idx_clientes_usuario_ch` (`usuario`, `ch`),
    KEY `idx_clientes_ch` (`ch`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Cupo de venta de Ganadores por caballo de la carrera en curso, una fila por centro.
-- `ch` es el código del centro. 0 bloquea el caballo.
CREATE TABLE `venta_cupo_ganadores` (
    `id` INT NOT NULL AUTO_INCREMENT,
    `ch` VARCHAR(20) NOT NULL DEFAULT '',
    `cab1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab6` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab7` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab8` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab9` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab10` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab11` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab12` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab13` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab14` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab15` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab16` DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    UNIQUE KEY `uk_venta_cupo_ganadores_ch` (`ch`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Cupos de Tabla Fija por caballo, una fila por centro (`ch` = código del centro).
CREATE TABLE `venta_cupo_tf` (
    `id` INT NOT NULL AUTO_INCREMENT,
    `ch` VARCHAR(20) NOT NULL DEFAULT '',
    `cab1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab6` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab7` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab8` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab9` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab10` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab11` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab12` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab13` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab14` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab15` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab16` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab17` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab18` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab19` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab20` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `carrera` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    UNIQUE KEY `uk_venta_cupo_tf_ch` (`ch`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Hipódromos. Filas cargadas fuera del sistema; `estatus` 1 = botón en las ventanas
-- de venta.
CREATE TABLE `hipodromos` (
    `id_hipodromo` INT NOT NULL AUTO_INCREMENT,
    `hipodromo` VARCHAR(100) NOT NULL DEFAULT '',
    `estatus` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id_hipodromo`),
    KEY `idx_hipodromos_nombre` (`hipodromo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Tipos de cliente (valores de `clientes`.`tipo_cliente`). Filas cargadas fuera del
-- sistema.
CREATE TABLE `tipo_clientes` (
    `id_tipo_cliente` INT NOT NULL,
    `tipo` VARCHAR(45) NOT NULL DEFAULT '',
    PRIMARY KEY (`id_tipo_cliente`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Tipos de movimiento de cuenta de cliente (`jugadas_clientes`.`tipo_operacion`):
-- 8 = jugada de Ganadores en la taquilla; el tipo 6 no sale en el estado de cuenta.
-- El estado de cuenta del cliente sólo muestra los movimientos cuyo tipo tiene fila aquí:
-- se cargan los tipos que el programa escribe (jugadas 7 a 16, abonos 17 y 18). Una fila que
-- ya exista se deja como está (la instalación puede tener sus propios nombres y tipos).
CREATE TABLE `tipo_deposito` (
    `id_tipo_deposito` INT NOT NULL,
    `tipo` VARCHAR(45) NOT NULL DEFAULT '',
    PRIMARY KEY (`id_tipo_deposito`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
INSERT IGNORE INTO `tipo_deposito` (`id_tipo_deposito`, `tipo`) VALUES
    (7, 'Otros Juego'), (8, 'Ganadores'), (9, 'Subasta'), (10, 'Tabla Fija'),
    (11, 'Dinamicas'), (12, 'Puestos'), (14, 'Americanas'), (15, 'Parlay'), (16, 'Macuare'),
    (17, 'Premio'), (18, 'Fondo');

-- Bancos. Filas cargadas fuera del sistema; 0 en un movimiento = sin banco.
CREATE TABLE `bancos` (
    `id_banco` INT NOT NULL AUTO_INCREMENT,
    `banco` VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (`id_banco`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------
-- Reglas de dividendos y configuración
-- ---------------------------------------------------------------------------------

-- Reglas de dividendos por centro e hipódromo (cuando configuracion.modoventa <> 0).
-- `ch` es el NOMBRE del centro (grupos.ch), no su código.
CREATE TABLE `dividendos` (
    `id_dividendo` INT NOT NULL AUTO_INCREMENT,
    `ch` VARCHAR(100) NOT NULL DEFAULT '',
    `id_hipodromo` INT NOT NULL DEFAULT 0,
    `condicionado` TINYINT NOT NULL DEFAULT 0,
    `cupo` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `veces_mc` INT NOT NULL DEFAULT 0,
    `rangos` INT NOT NULL DEFAULT 0,
    `rango1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango6` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango7` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango8` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango9` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `rango10` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `valor_r1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `valor_r2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `valor_r3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `valor_r4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `valor_r5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `opciondiv1` INT NOT NULL DEFAULT 0,
    `opciondiv2` INT NOT NULL DEFAULT 0,
    `opciondiv3` INT NOT NULL DEFAULT 0,
    `opciondiv4` INT NOT NULL DEFAULT 0,
    `empate` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empate1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empate2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empate3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empate4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empate5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `empatemin` INT NOT NULL DEFAULT 0,
    `4cabr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabvr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabvr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `4cabop1` INT NOT NULL DEFAULT 0,
    `4cabop2` INT NOT NULL DEFAULT 0,
    `5cabr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabvr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabvr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabop1` INT NOT NULL DEFAULT 0,
    `5cabop2` INT NOT NULL DEFAULT 0,
    `6cabr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabvr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabvr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabop1` INT NOT NULL DEFAULT 0,
    `6cabop2` INT NOT NULL DEFAULT 0,
    `7cabr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabvr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabvr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabop1` INT NOT NULL DEFAULT 0,
    `7cabop2` INT NOT NULL DEFAULT 0,
    `topefavorito` DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`id_dividendo`),
    UNIQUE KEY `uk_dividendos_ch_hipodromo` (`ch`, `id_hipodromo`),
    KEY `idx_dividendos_hipodromo` (`id_hipodromo`, `id_dividendo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Reglas ampliadas para carreras de cinco a siete caballos, por hipódromo y código de
-- centro. Filas cargadas fuera del sistema. `7cabop4` no lo lee el programa.
CREATE TABLE `dividendos_ampliados` (
    `id_dividendo_ampliado` INT NOT NULL AUTO_INCREMENT,
    `id_hipodromo` INT NOT NULL DEFAULT 0,
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `5cabr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr6` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr7` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabr8` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabvr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabvr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabvr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabvr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `5cabop1` INT NOT NULL DEFAULT 0,
    `5cabop2` INT NOT NULL DEFAULT 0,
    `5cabop3` INT NOT NULL DEFAULT 0,
    `5cabop4` INT NOT NULL DEFAULT 0,
    `6cabr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr6` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr7` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabr8` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabvr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabvr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabvr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabvr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `6cabop1` INT NOT NULL DEFAULT 0,
    `6cabop2` INT NOT NULL DEFAULT 0,
    `6cabop3` INT NOT NULL DEFAULT 0,
    `6cabop4` INT NOT NULL DEFAULT 0,
    `7cabr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr6` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr7` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabr8` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabvr1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabvr2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabvr3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabvr4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `7cabop1` INT NOT NULL DEFAULT 0,
    `7cabop2` INT NOT NULL DEFAULT 0,
    `7cabop3` INT NOT NULL DEFAULT 0,
    `7cabop4` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id_dividendo_ampliado`),
    UNIQUE KEY `uk_dividendos_ampliados_hipodromo_grupo` (`id_hipodromo`, `grupo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Configuración general: una sola fila, cargada por la instalación. El programa nunca
-- inserta ni borra filas aquí. `version` es también el nivel de esquema (40004).
CREATE TABLE `configuracion` (
    `id_configuracion` INT NOT NULL AUTO_INCREMENT,
    -- día y carrera
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `carrera` INT NOT NULL DEFAULT 0,
    `id_hipodromo` INT NOT NULL DEFAULT 0,
    `venta_ganadores` TINYINT NOT NULL DEFAULT 0,
    `venta_tf` TINYINT NOT NULL DEFAULT 0,
    `venta_macuare` TINYINT NOT NULL DEFAULT 0,
    `venta_remate` TINYINT NOT NULL DEFAULT 0,
    `valor_ganador` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cab_max` INT NOT NULL DEFAULT 0,
    `modoventa` INT NOT NULL DEFAULT 0,
    -- límites y cupos
    `apuesta_max_win` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cupo_winxjugador` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cupovip` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `opcioncupowin` INT NOT NULL DEFAULT 0,
    `admin_cupo` INT NOT NULL DEFAULT 0,
    `tipo_de_cupo` INT NOT NULL DEFAULT 0,
    -- código de autorización de la venta sobre el cupo (hash)
    `clave_win` VARCHAR(255) NOT NULL DEFAULT '',
    `pedirclave` TINYINT NOT NULL DEFAULT 0,
    `cupo_cliente` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `apuesta_max_tf` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cupo_tf` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cupo_tf_opcion` INT NOT NULL DEFAULT 0,
    -- dividendo que paga un centro con `condicionado` = 1 al procesar la carrera
    `monto_condicionado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    -- Tabla Fija: pantallas y precios
    `valortablafija` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `por_tablafija` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `descuento_tf` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `pantalla_tf` INT NOT NULL DEFAULT 0,
    `tipo_pantalla` INT NOT NULL DEFAULT 0,
    `mostrartf` INT NOT NULL DEFAULT 0,
    `juego` INT NOT NULL DEFAULT 0,
    `anulartf` INT NOT NULL DEFAULT 0,
    `permitiranulartf` INT NOT NULL DEFAULT 0,
    -- código que desbloquea la anulación de una carrera bloqueada (hash)
    `codbqtf` VARCHAR(255) NOT NULL DEFAULT '',
    `carnet` INT NOT NULL DEFAULT 0,
    -- mensajes y textos
    `mensajetaq` VARCHAR(500) NOT NULL DEFAULT '',
    `mensajetf` VARCHAR(500) NOT NULL DEFAULT '',
    `mensajeclientes` VARCHAR(500) NOT NULL DEFAULT '',
    `mensajemodot2` VARCHAR(500) NOT NULL DEFAULT '',
    `mensaje` VARCHAR(1000) NOT NULL DEFAULT '',
    `mora` TINYINT NOT NULL DEFAULT 0,
    `msgabout` VARCHAR(1000) NOT NULL DEFAULT '',
    `empresa` VARCHAR(100) NOT NULL DEFAULT '',
    `rif` VARCHAR(45) NOT NULL DEFAULT '',
    `impresion_datos` INT NOT NULL DEFAULT 0,
    `nu_administrador` VARCHAR(45) NOT NULL DEFAULT '',
    `nu_tecnico` VARCHAR(45) NOT NULL DEFAULT '',
    `web` VARCHAR(255) NOT NULL DEFAULT '',
    `servidor` VARCHAR(255) NOT NULL DEFAULT '',
    `conexion` VARCHAR(255) NOT NULL DEFAULT '',
    -- numeración, verificaciones y opciones
    `inicialboleto` INT NOT NULL DEFAULT 0,
    `funtdolar` INT NOT NULL DEFAULT 0,
    `pedir_motivo` TINYINT NOT NULL DEFAULT 0,
    `rpt_taquillaconfirmar` INT NOT NULL DEFAULT 0,
    `centrarform` TINYINT NOT NULL DEFAULT 0,
    `permitir_tf` TINYINT NOT NULL DEFAULT 0,
    `permitir_mc` TINYINT NOT NULL DEFAULT 0,
    `formatoamericano` INT NOT NULL DEFAULT 0,
    `calcularremate` INT NOT NULL DEFAULT 0,
    `ventas4` INT NOT NULL DEFAULT 0,
    `nosumarret` INT NOT NULL DEFAULT 0,
    `modificar` INT NOT NULL DEFAULT 0,
    `veces` INT NOT NULL DEFAULT 0,
    `dias` INT NOT NULL DEFAULT 0,
    `bton_buscar` INT NOT NULL DEFAULT 0,
    `version` INT NOT NULL DEFAULT 40004,
    -- Lo que la venta de Ganadores comprueba con esta fila, escrito por el servidor: la venta
    -- lo lee con sus comprobaciones y su último paso (cerrar_venta_ganadores) lo compara con
    -- la fila tal como está entonces, con su `id_configuracion` (que una columna guardada no
    -- puede nombrar). Guardada (STORED): se calcula al escribir la fila, no en cada venta. Una
    -- base que la tiene calculada al leer (VIRTUAL) la cambia con
    --   ALTER TABLE configuracion DROP COLUMN `firma_venta`,
    --       ADD COLUMN `firma_venta` VARCHAR(2000) AS (...) STORED INVISIBLE
    -- (la definición de aquí); hasta entonces la venta funciona igual, algo más cara.
    `firma_venta` VARCHAR(2000) AS (JSON_ARRAY(`fecha`, `carrera`,
        `id_hipodromo`, `venta_ganadores`, `valor_ganador`, `cab_max`, `cupo_winxjugador`,
        `cupovip`, `inicialboleto`, `pedirclave`, `admin_cupo`, `opcioncupowin`, `tipo_de_cupo`,
        `empresa`, `rif`, `impresion_datos`)) STORED INVISIBLE,
    PRIMARY KEY (`id_configuracion`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------
-- Carreras, caballos y subastas
-- ---------------------------------------------------------------------------------

-- Programa de carreras: una fila por caballo, carrera, fecha e hipódromo. El orden de
-- `id_carrera` dentro de una carrera es el orden de los caballos.
CREATE TABLE `carreras` (
    `id_carrera` INT NOT NULL AUTO_INCREMENT,
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `carrera` INT NOT NULL DEFAULT 0,
    `nu_caballo` INT NOT NULL DEFAULT 0,
    `caballo` VARCHAR(100) NOT NULL DEFAULT '',
    `id_hipodromo` INT NOT NULL DEFAULT 0,
    `retirado` TINYINT NOT NULL DEFAULT 0,
    `retirado_tf` TINYINT NOT NULL DEFAULT 0,
    -- 0 normal, 1 bloqueado, 2 tercer estado
    `estado` INT NOT NULL DEFAULT 0,
    `estado_tf` INT NOT NULL DEFAULT 0,
    `apuesta_max_win` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `apuesta_max_tf` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `valor_tf` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `favorito` INT NOT NULL DEFAULT 0,
    `venta` TINYINT NOT NULL DEFAULT 0,
    `venta_tf` TINYINT NOT NULL DEFAULT 0,
    `venta_rm` TINYINT NOT NULL DEFAULT 0,
    `venta_mc` TINYINT NOT NULL DEFAULT 0,
    `estado_puestos` INT NOT NULL DEFAULT 0,
    `bloqueotf` TINYINT NOT NULL DEFAULT 0,
    `win_ganadores` INT NOT NULL DEFAULT 0,
    `dividendo` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `win_ganadores2` INT NOT NULL DEFAULT 0,
    `dividendo2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `win` INT NOT NULL DEFAULT 0,
    `puesto` INT NOT NULL DEFAULT 0,
    `llegada` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id_carrera`),
    -- un número de caballo una vez por carrera y hipódromo
    UNIQUE KEY `uk_carreras_numero` (`fecha`, `carrera`, `id_hipodromo`, `nu_caballo`),
    -- un caballo de una carrera en todos los hipódromos: lo que la venta bloquea
    KEY `idx_carreras_caballo` (`fecha`, `carrera`, `nu_caballo`),
    KEY `idx_carreras_fecha_hipodromo` (`fecha`, `id_hipodromo`, `carrera`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Los resultados procesados de cada carrera, por juego (`juego` 1 Ganadores, 2 Tabla Fija):
-- una fila por fecha, juego, carrera y centro que el proceso liquidó (`grupo` vacío: todos los
-- centros; Tabla Fija siempre para todos). La escribe el proceso del resultado en su propia
-- transacción, con `liquidado` 1: los boletos de la carrera están como el proceso los dejó.
-- "Limpiar Carrera" (Ganadores) y abrir de nuevo la venta de una carrera procesada la ponen en
-- 0: los boletos vuelven a esperar su resultado hasta que se procese otra vez. "Crear Dia" no
-- vacía el día mientras un boleto sin pagar de la fecha de operación espera el resultado de su
-- carrera (ninguna fila con `liquidado` 1 de su juego para todos o para su centro); la pregunta
-- antes de abrir una carrera ya procesada y la anulación en la taquilla de Tabla Fija miran si
-- hay alguna fila, liquidada o no. Las filas quedan de un día al otro.
CREATE TABLE `resultados_carreras` (
    `fecha` DATE NOT NULL,
    `juego` TINYINT NOT NULL,
    `carrera` INT NOT NULL,
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `liquidado` TINYINT NOT NULL DEFAULT 1,
    PRIMARY KEY (`fecha`, `juego`, `carrera`, `grupo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Catálogo de nombres de caballos ofrecidos al cargar programas.
CREATE TABLE `caballos` (
    `id_caballo` INT NOT NULL AUTO_INCREMENT,
    `nombre` VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (`id_caballo`),
    KEY `idx_caballos_nombre` (`nombre`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Llegadas de las válidas del Macuare: UNA sola fila, que se actualiza sin condición.
-- `cL_K` = K-ésimo caballo que cuenta como ganador de la válida L.
CREATE TABLE `caballos_ganadores` (
    `id` INT NOT NULL AUTO_INCREMENT,
    `c1_1` INT NOT NULL DEFAULT 0, `c1_2` INT NOT NULL DEFAULT 0,
    `c1_3` INT NOT NULL DEFAULT 0, `c1_4` INT NOT NULL DEFAULT 0,
    `c2_1` INT NOT NULL DEFAULT 0, `c2_2` INT NOT NULL DEFAULT 0,
    `c2_3` INT NOT NULL DEFAULT 0, `c2_4` INT NOT NULL DEFAULT 0,
    `c3_1` INT NOT NULL DEFAULT 0, `c3_2` INT NOT NULL DEFAULT 0,
    `c3_3` INT NOT NULL DEFAULT 0, `c3_4` INT NOT NULL DEFAULT 0,
    `c4_1` INT NOT NULL DEFAULT 0, `c4_2` INT NOT NULL DEFAULT 0,
    `c4_3` INT NOT NULL DEFAULT 0, `c4_4` INT NOT NULL DEFAULT 0,
    `c5_1` INT NOT NULL DEFAULT 0, `c5_2` INT NOT NULL DEFAULT 0,
    `c5_3` INT NOT NULL DEFAULT 0, `c5_4` INT NOT NULL DEFAULT 0,
    `c6_1` INT NOT NULL DEFAULT 0, `c6_2` INT NOT NULL DEFAULT 0,
    `c6_3` INT NOT NULL DEFAULT 0, `c6_4` INT NOT NULL DEFAULT 0,
    `c7_1` INT NOT NULL DEFAULT 0, `c7_2` INT NOT NULL DEFAULT 0,
    `c7_3` INT NOT NULL DEFAULT 0, `c7_4` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Filas de subasta: una por caballo, carrera, fecha y centro (`ch` = código del centro).
-- Se inserta por posición: 31 columnas en este orden (nivel de esquema 26001 o más).
-- Posiciones fijas: 1-13, 14 `tabla5`, 21 `retirado`, 22 `ch`, 24 texto (la pizarra de
-- cinco tandas envía texto vacío), 25 `porcentaje`. Todas las demás reciben 0.
CREATE TABLE `carreras_remate` (
    `id_carrera` BIGINT NOT NULL AUTO_INCREMENT,
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `carrera` INT NOT NULL DEFAULT 0,
    `nu_caballo` INT NOT NULL DEFAULT 0,
    `caballo` VARCHAR(100) NOT NULL DEFAULT '',
    `tabla1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `mesa1` VARCHAR(45) NOT NULL DEFAULT '',
    `tabla2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `mesa2` VARCHAR(45) NOT NULL DEFAULT '',
    `tabla3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `mesa3` VARCHAR(45) NOT NULL DEFAULT '',
    `tabla4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `mesa4` VARCHAR(45) NOT NULL DEFAULT '',
    `tabla5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `pote` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `pote2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tablacasa` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tablacasa2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `win` INT NOT NULL DEFAULT 0,
    `win2` INT NOT NULL DEFAULT 0,
    -- 1 retirado; la pizarra de tres tandas escribe 2 para un caballo invalidado
    `retirado` INT NOT NULL DEFAULT 0,
    `ch` VARCHAR(20) NOT NULL DEFAULT '',
    `segundolugar` INT NOT NULL DEFAULT 0,
    `mesa5` VARCHAR(45) NOT NULL DEFAULT '',
    `porcentaje` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `monto_casa` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `monto_casa2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    -- desde el nivel de esquema 26001
    `invalidado` TINYINT NOT NULL DEFAULT 0,
    `invalidado2` TINYINT NOT NULL DEFAULT 0,
    -- reservadas: el programa sólo les da 0 al crear la fila
    `aux1` INT NOT NULL DEFAULT 0,
    `aux2` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id_carrera`),
    -- una fila por caballo, carrera, fecha y centro, aunque dos pizarras la creen a la vez
    UNIQUE KEY `uk_carreras_remate_caballo` (`ch`, `fecha`, `carrera`, `nu_caballo`),
    KEY `idx_carreras_remate_fecha` (`fecha`, `carrera`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------
-- Boletos, históricos y bitácoras
-- ---------------------------------------------------------------------------------
-- `estatus` de Ganadores y Tabla Fija: 0 vendido, 1 ganador por pagar, 2 ganador
-- pagado, 3 devolución pagada, 4 devolución por pagar, 5 anulado (sólo en bitácoras).
-- Macuare: 0 no ganador, 1 ganador por pagar, 2 pagado.

-- Boletos de Ganadores del día. Se inserta por posición: 19 columnas en este orden.
-- `ch` es el login del vendedor. Se vacía al crear el día.
CREATE TABLE `ma_principal` (
    `numero` BIGINT NOT NULL AUTO_INCREMENT,
    `carrera` INT NOT NULL DEFAULT 0,
    `caballo` INT NOT NULL DEFAULT 0,
    -- apuesta en unidades de Ganadores
    `ganadores` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `ch` VARCHAR(45) NOT NULL DEFAULT '',
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `estatus` INT NOT NULL DEFAULT 0,
    `nu_boleto` VARCHAR(30) NOT NULL DEFAULT '',
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    -- vacía hasta el cobro
    `fecha_cobro` DATE NULL DEFAULT NULL,
    -- 0 = boleto sin cliente
    `id_cliente` INT NOT NULL DEFAULT 0,
    -- llaves de control: texto encriptado, byte por byte
    `llave` VARCHAR(512) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL DEFAULT '',
    `llave2` VARCHAR(512) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL DEFAULT '',
    `llave3` VARCHAR(512) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL DEFAULT '',
    `llave4` VARCHAR(512) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL DEFAULT '',
    `llave5` VARCHAR(512) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL DEFAULT '',
    `llave6` VARCHAR(512) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL DEFAULT '',
    PRIMARY KEY (`numero`),
    KEY `idx_ma_principal_nu_boleto` (`nu_boleto`),
    KEY `idx_ma_principal_ch` (`ch`, `fecha`, `numero`),
    -- lo vendido por una taquilla a un caballo (límite por taquilla de la venta)
    KEY `idx_ma_principal_ch_caballo` (`ch`, `fecha`, `carrera`, `caballo`),
    -- lo vendido a cada caballo de una carrera, por centro: la venta y el monitor lo suman
    -- sin leer las filas
    KEY `idx_ma_principal_carrera` (`fecha`, `carrera`, `caballo`, `grupo`, `ganadores`),
    -- los boletos del día de un centro: el cuadre por taquilla y el total del día de la gerencia
    -- los suman sin leer las filas
    KEY `idx_ma_principal_grupo` (`fecha`, `grupo`, `carrera`, `ch`, `estatus`, `ganadores`,
        `cobrado`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Histórico de boletos de Ganadores de días anteriores, sin llaves de control.
-- Se inserta por posición: 14 columnas (`id` y las 13 primeras de `ma_principal`).
CREATE TABLE `ventas_ganadores` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `numero` BIGINT NOT NULL DEFAULT 0,
    `carrera` INT NOT NULL DEFAULT 0,
    `caballo` INT NOT NULL DEFAULT 0,
    `ganadores` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `ch` VARCHAR(45) NOT NULL DEFAULT '',
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `estatus` INT NOT NULL DEFAULT 0,
    `nu_boleto` VARCHAR(30) NOT NULL DEFAULT '',
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `fecha_cobro` DATE NULL DEFAULT NULL,
    `id_cliente` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    -- el boleto más reciente de un código se lee en el orden del índice
    KEY `idx_ventas_ganadores_nu_boleto` (`nu_boleto`, `fecha`),
    KEY `idx_ventas_ganadores_fecha` (`fecha`, `carrera`),
    KEY `idx_ventas_ganadores_grupo` (`grupo`, `fecha`),
    KEY `idx_ventas_ganadores_ch` (`ch`, `fecha`),
    -- un boleto se archiva una sola vez: su número es único dentro de su fecha
    KEY `idx_ventas_ganadores_numero` (`fecha`, `numero`),
    -- lo pagado en un día de boletos de días anteriores: el cuadre de ese día
    KEY `idx_ventas_ganadores_cobro` (`fecha_cobro`, `grupo`, `ch`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Bitácora de boletos de Ganadores anulados, cobrados o retirados a la fuerza.
-- Se inserta por posición: 15 columnas. `taquilla` = login vendedor, `usuario` = quien
-- hizo el cambio. `tipo_motivo`: ANULADO, ELIMINADO POR EL ADMIN, COBRADO, RETIRADO.
CREATE TABLE `bitacora` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `numero` BIGINT NOT NULL DEFAULT 0,
    `carrera` INT NOT NULL DEFAULT 0,
    `caballo` INT NOT NULL DEFAULT 0,
    `ganadores` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `taquilla` VARCHAR(45) NOT NULL DEFAULT '',
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `estatus` INT NOT NULL DEFAULT 0,
    `nu_boleto` VARCHAR(30) NOT NULL DEFAULT '',
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `motivo` VARCHAR(255) NOT NULL DEFAULT '',
    `usuario` VARCHAR(45) NOT NULL DEFAULT '',
    `tipo_motivo` VARCHAR(30) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `idx_bitacora_nu_boleto` (`nu_boleto`),
    KEY `idx_bitacora_fecha` (`fecha`),
    KEY `idx_bitacora_grupo` (`grupo`, `fecha`),
    KEY `idx_bitacora_taquilla` (`taquilla`, `fecha`),
    -- la anulación registrada de un boleto (auditoría)
    KEY `idx_bitacora_numero` (`numero`, `fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Boletos de Tabla Fija del día. Se inserta por posición: 14 columnas en este orden.
-- `ch` es el login del vendedor. Se vacía al crear el día.
CREATE TABLE `tablafija` (
    `numero` BIGINT NOT NULL AUTO_INCREMENT,
    `carrera` INT NOT NULL DEFAULT 0,
    `caballo` INT NOT NULL DEFAULT 0,
    `tablas` INT NOT NULL DEFAULT 0,
    `monto` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `ch` VARCHAR(45) NOT NULL DEFAULT '',
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `estatus` INT NOT NULL DEFAULT 0,
    `nu_boleto` VARCHAR(30) NOT NULL DEFAULT '',
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `fecha_cobro` DATE NULL DEFAULT NULL,
    `cliente` VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (`numero`),
    KEY `idx_tablafija_nu_boleto` (`nu_boleto`),
    KEY `idx_tablafija_ch` (`ch`, `fecha`, `numero`),
    -- el último boleto de un vendedor, que su taquilla anula
    KEY `idx_tablafija_ch_numero` (`ch`, `numero`),
    KEY `idx_tablafija_carrera` (`fecha`, `carrera`, `caballo`, `grupo`, `tablas`, `monto`,
        `estatus`),
    KEY `idx_tablafija_grupo` (`grupo`, `fecha`, `carrera`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Histórico de boletos de Tabla Fija: "Guardar Ventas" copia aquí los del día (una sola vez
-- cada uno); el sistema los cobra y borra los de la fecha de operación. Columnas de
-- `tablafija` tras un `id`.
CREATE TABLE `ventas_tf` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `numero` BIGINT NOT NULL DEFAULT 0,
    `carrera` INT NOT NULL DEFAULT 0,
    `caballo` INT NOT NULL DEFAULT 0,
    `tablas` INT NOT NULL DEFAULT 0,
    `monto` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `ch` VARCHAR(45) NOT NULL DEFAULT '',
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `estatus` INT NOT NULL DEFAULT 0,
    `nu_boleto` VARCHAR(30) NOT NULL DEFAULT '',
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `fecha_cobro` DATE NULL DEFAULT NULL,
    `cliente` VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `idx_ventas_tf_nu_boleto` (`nu_boleto`),
    KEY `idx_ventas_tf_fecha` (`fecha`, `carrera`),
    KEY `idx_ventas_tf_grupo` (`grupo`, `fecha`),
    KEY `idx_ventas_tf_ch` (`ch`, `fecha`),
    -- un boleto se archiva una sola vez: su número es único dentro de su fecha
    KEY `idx_ventas_tf_numero` (`fecha`, `numero`),
    -- lo pagado en un día de boletos de días anteriores: el cuadre de ese día
    KEY `idx_ventas_tf_cobro` (`fecha_cobro`, `grupo`, `ch`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Bitácora de boletos de Tabla Fija anulados o cambiados. Se inserta por posición:
-- 16 columnas. Mismos `tipo_motivo` que `bitacora`.
CREATE TABLE `bitacora_tf` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `numero` BIGINT NOT NULL DEFAULT 0,
    `carrera` INT NOT NULL DEFAULT 0,
    `caballo` INT NOT NULL DEFAULT 0,
    `tablas` INT NOT NULL DEFAULT 0,
    `monto` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `taquilla` VARCHAR(45) NOT NULL DEFAULT '',
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `estatus` INT NOT NULL DEFAULT 0,
    `nu_boleto` VARCHAR(30) NOT NULL DEFAULT '',
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `motivo` VARCHAR(255) NOT NULL DEFAULT '',
    `usuario` VARCHAR(45) NOT NULL DEFAULT '',
    `tipo_motivo` VARCHAR(30) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `idx_bitacora_tf_nu_boleto` (`nu_boleto`),
    KEY `idx_bitacora_tf_fecha` (`fecha`),
    KEY `idx_bitacora_tf_grupo` (`grupo`, `fecha`),
    KEY `idx_bitacora_tf_taquilla` (`taquilla`, `fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Boletos de Macuare del día. Se inserta por posición: 21 columnas en este orden.
-- `combinacion` son los caballos de las válidas, dos cifras por válida, escritos uno tras
-- otro (14 cifras: BIGINT; macuare/combinacion.h). Se vacía al crear el día.
CREATE TABLE `macuares` (
    `numero` BIGINT NOT NULL AUTO_INCREMENT,
    `v1` INT NOT NULL DEFAULT 0,
    `v2` INT NOT NULL DEFAULT 0,
    `v3` INT NOT NULL DEFAULT 0,
    `v4` INT NOT NULL DEFAULT 0,
    `v5` INT NOT NULL DEFAULT 0,
    `v6` INT NOT NULL DEFAULT 0,
    `v7` INT NOT NULL DEFAULT 0,
    `monto` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `taquilla` VARCHAR(45) NOT NULL DEFAULT '',
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `boleto` VARCHAR(30) NOT NULL DEFAULT '',
    `veces` INT NOT NULL DEFAULT 0,
    `estatus` INT NOT NULL DEFAULT 0,
    `nombre` VARCHAR(100) NOT NULL DEFAULT '',
    `combinacion` BIGINT NOT NULL DEFAULT 0,
    -- vacía hasta el cobro
    `fecha_cobro` DATE NULL DEFAULT NULL,
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `confirmacion` TINYINT NOT NULL DEFAULT 0,
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    PRIMARY KEY (`numero`),
    KEY `idx_macuares_boleto` (`boleto`),
    KEY `idx_macuares_taquilla` (`taquilla`, `fecha`, `numero`),
    -- The public board's newest tickets: of a centre, of the day, of one status (newest first).
    KEY `idx_macuares_grupo` (`grupo`, `fecha`, `estatus`, `numero`, `monto`),
    KEY `idx_macuares_grupo_numero` (`grupo`, `fecha`, `numero`),
    KEY `idx_macuares_combinacion` (`combinacion`, `fecha`, `grupo`, `monto`),
    KEY `idx_macuares_fecha` (`fecha`, `estatus`, `numero`, `monto`),
    KEY `idx_macuares_fecha_numero` (`fecha`, `numero`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- What each centre played on Macuare on each day: the public board's totals, read without
-- summing the day's tickets. Kept by the triggers of `macuares` below (every insert, change
-- and delete, whoever makes it); emptied with `macuares` when the working day is created.
--   `premiado`, `cuadros`: stakes and count of the tickets winning or paid (`estatus` 1, 2)
--   `premios`: what those tickets pay, each its stake times its own multiplier `veces`
CREATE TABLE `macuares_totales` (
    `fecha` DATE NOT NULL,
    `grupo` VARCHAR(20) NOT NULL,
    `jugado` DECIMAL(24,4) NOT NULL DEFAULT 0,
    `premiado` DECIMAL(24,4) NOT NULL DEFAULT 0,
    `cuadros` BIGINT NOT NULL DEFAULT 0,
    `premios` DECIMAL(30,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`fecha`, `grupo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

DELIMITER $$
-- Adds one ticket's stake to its centre and day (with p_signo -1: takes it away).
CREATE PROCEDURE `sumar_macuares_totales`(
    IN p_fecha DATE, IN p_grupo VARCHAR(20), IN p_monto DECIMAL(18,4), IN p_veces INT,
    IN p_estatus INT, IN p_signo INT)
    MODIFIES SQL DATA
BEGIN
    INSERT INTO `macuares_totales` (`fecha`, `grupo`, `jugado`, `premiado`, `cuadros`,
                                    `premios`)
        VALUES (p_fecha, p_grupo, p_signo * p_monto,
                IF(p_estatus IN (1, 2), p_signo * p_monto, 0), p_signo * (p_estatus IN (1, 2)),
                IF(p_estatus IN (1, 2), p_signo * p_monto * COALESCE(p_veces, 0), 0))
        ON DUPLICATE KEY UPDATE `jugado` = `jugado` + VALUES(`jugado`),
            `premiado` = `premiado` + VALUES(`premiado`),
            `cuadros` = `cuadros` + VALUES(`cuadros`),
            `premios` = `premios` + VALUES(`premios`);
END$$
CREATE TRIGGER `macuares_totales_alta` AFTER INSERT ON `macuares` FOR EACH ROW
    CALL `sumar_macuares_totales`(NEW.`fecha`, NEW.`grupo`, NEW.`monto`, NEW.`veces`,
                                  NEW.`estatus`, 1)$$
CREATE TRIGGER `macuares_totales_baja` AFTER DELETE ON `macuares` FOR EACH ROW
    CALL `sumar_macuares_totales`(OLD.`fecha`, OLD.`grupo`, OLD.`monto`, OLD.`veces`,
                                  OLD.`estatus`, -1)$$
CREATE TRIGGER `macuares_totales_cambio` AFTER UPDATE ON `macuares` FOR EACH ROW
BEGIN
    IF NOT (NEW.`fecha` <=> OLD.`fecha` AND NEW.`grupo` <=> OLD.`grupo`
            AND NEW.`monto` <=> OLD.`monto` AND NEW.`veces` <=> OLD.`veces`
            AND (NEW.`estatus` IN (1, 2)) <=> (OLD.`estatus` IN (1, 2))) THEN
        CALL `sumar_macuares_totales`(OLD.`fecha`, OLD.`grupo`, OLD.`monto`, OLD.`veces`,
                                      OLD.`estatus`, -1);
        CALL `sumar_macuares_totales`(NEW.`fecha`, NEW.`grupo`, NEW.`monto`, NEW.`veces`,
                                      NEW.`estatus`, 1);
    END IF;
END$$
DELIMITER ;

-- Histórico de boletos de Macuare: "Guardar Ventas" copia aquí los del día (una sola vez
-- cada uno). Columnas de `macuares` tras un `id`.
CREATE TABLE `ventas_mc` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `numero` BIGINT NOT NULL DEFAULT 0,
    `v1` INT NOT NULL DEFAULT 0,
    `v2` INT NOT NULL DEFAULT 0,
    `v3` INT NOT NULL DEFAULT 0,
    `v4` INT NOT NULL DEFAULT 0,
    `v5` INT NOT NULL DEFAULT 0,
    `v6` INT NOT NULL DEFAULT 0,
    `v7` INT NOT NULL DEFAULT 0,
    `monto` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `taquilla` VARCHAR(45) NOT NULL DEFAULT '',
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `boleto` VARCHAR(30) NOT NULL DEFAULT '',
    `veces` INT NOT NULL DEFAULT 0,
    `estatus` INT NOT NULL DEFAULT 0,
    `nombre` VARCHAR(100) NOT NULL DEFAULT '',
    `combinacion` BIGINT NOT NULL DEFAULT 0,
    `fecha_cobro` DATE NULL DEFAULT NULL,
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `confirmacion` TINYINT NOT NULL DEFAULT 0,
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    PRIMARY KEY (`id`),
    KEY `idx_ventas_mc_boleto` (`boleto`),
    KEY `idx_ventas_mc_fecha` (`fecha`),
    KEY `idx_ventas_mc_grupo` (`grupo`, `fecha`),
    KEY `idx_ventas_mc_taquilla` (`taquilla`, `fecha`),
    -- un boleto se archiva una sola vez: su número es único dentro de su fecha
    KEY `idx_ventas_mc_numero` (`fecha`, `numero`),
    -- lo pagado en un día de boletos de días anteriores: el cuadre de ese día
    KEY `idx_ventas_mc_cobro` (`fecha_cobro`, `grupo`, `taquilla`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Combinaciones de Macuare del día. Se inserta por posición: 5 columnas.
-- `estatus` 0 abierta, 1 bloqueada. Se vacía al crear el día.
-- Una sola fila por combinación y día (clave única), también si se vuelve a vender.
CREATE TABLE `combinaciones_general` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `combinacion` BIGINT NOT NULL DEFAULT 0,
    `estatus` INT NOT NULL DEFAULT 0,
    `cupo` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    -- cambia en cada venta de la combinación (0, 1, 0...): en un cluster Galera dos nodos
    -- que la venden a la vez chocan al confirmar y uno repite la venta con lo que el otro
    -- vendió; invisible para las inserciones sin lista de columnas
    `vuelta` TINYINT NOT NULL DEFAULT 0 INVISIBLE,
    PRIMARY KEY (`id`),
    UNIQUE KEY `idx_combinaciones_general_combinacion` (`combinacion`, `fecha`),
    KEY `idx_combinaciones_general_fecha` (`fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Movimientos de cuentas de clientes; el saldo es la suma de `monto`.
-- Se inserta por posición: 14 columnas en este orden.
CREATE TABLE `jugadas_clientes` (
    `id_jugadas` BIGINT NOT NULL AUTO_INCREMENT,
    -- con signo: depósitos y premios positivos, jugadas negativas
    `monto` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `monto_tipo` VARCHAR(45) NOT NULL DEFAULT '',
    `tipo_operacion` INT NOT NULL DEFAULT 0,
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    `observacion` VARCHAR(255) NOT NULL DEFAULT '',
    `id_cliente` INT NOT NULL DEFAULT 0,
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `id_banco` INT NOT NULL DEFAULT 0,
    `nu_operacion` BIGINT NOT NULL DEFAULT 0,
    `id_usuario` INT NOT NULL DEFAULT 0,
    `ip_pc` VARCHAR(45) NOT NULL DEFAULT '',
    `mac` VARCHAR(45) NOT NULL DEFAULT '',
    PRIMARY KEY (`id_jugadas`),
    KEY `idx_jugadas_clientes_cliente` (`id_cliente`, `fecha`),
    KEY `idx_jugadas_clientes_grupo` (`grupo`, `fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Descargas registradas por los gerentes. Se inserta por posición: 8 columnas.
CREATE TABLE `descargas` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `carrera` INT NOT NULL DEFAULT 0,
    `caballo` INT NOT NULL DEFAULT 0,
    `ganadores` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    PRIMARY KEY (`id`),
    KEY `idx_descargas_fecha` (`fecha`, `carrera`, `caballo`),
    KEY `idx_descargas_grupo` (`grupo`, `fecha`, `carrera`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Dividendos condicionados. Se inserta por posición: 6 columnas.
CREATE TABLE `condicionados` (
    `id_condicionado` BIGINT NOT NULL AUTO_INCREMENT,
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `carrera` INT NOT NULL DEFAULT 0,
    `caballo` INT NOT NULL DEFAULT 0,
    `montocond` DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`id_condicionado`),
    KEY `idx_condicionados_grupo` (`grupo`, `fecha`, `carrera`, `caballo`),
    KEY `idx_condicionados_fecha` (`fecha`, `carrera`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Foto de los boletos de una carrera tomada por la auditoría de la administración de
-- carreras. Se inserta por posición: 20 columnas. `tablas` y `puesto` llegan vacíos
-- (el programa envía 0). Las tres últimas: hora de la auditoría, 0 y 0.
-- Se vacía al crear el día.
CREATE TABLE `ventas_auditoria` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `numero` BIGINT NOT NULL DEFAULT 0,
    `carrera` INT NOT NULL DEFAULT 0,
    `caballo` INT NOT NULL DEFAULT 0,
    `monto` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tablas` INT NOT NULL DEFAULT 0,
    `puesto` INT NOT NULL DEFAULT 0,
    `taquilla` VARCHAR(45) NOT NULL DEFAULT '',
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `estatus` INT NOT NULL DEFAULT 0,
    `nu_boleto` VARCHAR(30) NOT NULL DEFAULT '',
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `fecha_cobro` DATE NULL DEFAULT NULL,
    `id_juego` INT NOT NULL DEFAULT 0,
    `id_moneda` INT NOT NULL DEFAULT 0,
    `hora_auditoria` TIME NOT NULL DEFAULT '00:00:00',
    `aux1` INT NOT NULL DEFAULT 0,
    `aux2` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `idx_ventas_auditoria_carrera` (`carrera`, `fecha`),
    KEY `idx_ventas_auditoria_nu_boleto` (`nu_boleto`),
    -- la auditoría guarda cada boleto una vez y lo compara por su identidad
    KEY `idx_ventas_auditoria_numero` (`numero`, `fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------
-- Totales por centro y día: "Guardar Ventas" escribe la fila de cada centro y día que aún
-- no la tenga, con las cifras que los reportes calculan para el día en curso.
-- ---------------------------------------------------------------------------------

CREATE TABLE `ventas_ganadores_general` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `venta` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `premios` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `saldo` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `monto_porpagar` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `remate` DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `idx_ventas_ganadores_general_grupo` (`grupo`, `fecha`),
    KEY `idx_ventas_ganadores_general_fecha` (`fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `ventas_tf_general` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `venta` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `premios` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `saldo` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `monto_porpagar` DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `idx_ventas_tf_general_grupo` (`grupo`, `fecha`),
    KEY `idx_ventas_tf_general_fecha` (`fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `ventas_mc_general` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `venta` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `premios` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `saldo` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `monto_porpagar` DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `idx_ventas_mc_general_grupo` (`grupo`, `fecha`),
    KEY `idx_ventas_mc_general_fecha` (`fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Totales de los juegos hermanos ("Tabla Dinamica", "Puestos"); sólo lectura.
CREATE TABLE `ventas_generales` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `venta` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `premios` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `saldo` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `monto_porpagar` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `monto` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `idx_ventas_generales_grupo` (`grupo`, `fecha`),
    KEY `idx_ventas_generales_fecha` (`fecha`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- ---------------------------------------------------------------------------------
-- Retiros de caballos en vigor: lo que cada retiro cambió, para que su reverso lo devuelva
-- ---------------------------------------------------------------------------------
-- Un retiro por caballo (número en la tarjeta), carrera, fecha y juego (1 Ganadores,
-- 8 Tabla Fija) mientras esté en vigor; su reverso borra la fila y sus detalles.
CREATE TABLE `retiros` (
    `id_retiro` BIGINT NOT NULL AUTO_INCREMENT,
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `carrera` INT NOT NULL DEFAULT 0,
    `caballo` INT NOT NULL DEFAULT 0,
    `id_carrera` INT NOT NULL DEFAULT 0,
    -- `carreras`.`retirado` antes del retiro
    `retirado` TINYINT NOT NULL DEFAULT 0,
    `para_remate` TINYINT NOT NULL DEFAULT 0,
    `usuario` VARCHAR(45) NOT NULL DEFAULT '',
    `hora` DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00',
    `juego` TINYINT NOT NULL DEFAULT 1,
    PRIMARY KEY (`id_retiro`),
    UNIQUE KEY `uk_retiros_caballo` (`fecha`, `carrera`, `caballo`, `juego`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Boletos que el retiro volvió devolución, con su estado, monto y llave de antes
-- (`numero` de `ma_principal` o de `tablafija`, según el juego del retiro).
CREATE TABLE `retiros_boletos` (
    `id_retiro` BIGINT NOT NULL DEFAULT 0,
    `numero` BIGINT NOT NULL DEFAULT 0,
    `estatus` INT NOT NULL DEFAULT 0,
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `llave6` VARCHAR(512) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL DEFAULT '',
    -- un boleto una vez por retiro; la clave sola, sin otro índice que escribir por boleto
    PRIMARY KEY (`id_retiro`, `numero`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Filas de remate que el retiro vació, con lo que tenían.
CREATE TABLE `retiros_remate` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `id_retiro` BIGINT NOT NULL DEFAULT 0,
    `id_remate` BIGINT NOT NULL DEFAULT 0,
    `retirado` INT NOT NULL DEFAULT 0,
    `tabla1` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tabla2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tabla3` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tabla4` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tabla5` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `mesa1` VARCHAR(45) NOT NULL DEFAULT '',
    `mesa2` VARCHAR(45) NOT NULL DEFAULT '',
    `mesa3` VARCHAR(45) NOT NULL DEFAULT '',
    `mesa4` VARCHAR(45) NOT NULL DEFAULT '',
    `mesa5` VARCHAR(45) NOT NULL DEFAULT '',
    `tablacasa` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `tablacasa2` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `invalidado` TINYINT NOT NULL DEFAULT 0,
    `invalidado2` TINYINT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `idx_retiros_remate_retiro` (`id_retiro`, `id_remate`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Descargas que el retiro devolvió, con su monto de antes. Con `id_retiro` 0: las devueltas
-- con su carrera o su caballo enteros ("Anular Carrera", "Retirar Cab Invalidado"), que ningún
-- resultado, limpieza ni reverso de retiro cambia.
CREATE TABLE `retiros_descargas` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `id_retiro` BIGINT NOT NULL DEFAULT 0,
    `id_descarga` BIGINT NOT NULL DEFAULT 0,
    `cobrado` DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `idx_retiros_descargas_retiro` (`id_retiro`, `id_descarga`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Cobros y anulaciones de boletos hechos por las taquillas. Cada operación lleva la marca
-- única que le dio la taquilla y se escribe en la misma transacción que el cambio del boleto:
-- cuando la respuesta de esa transacción se pierde, la taquilla sabe si la operación es suya
-- (y está hecha) o de otra taquilla. Toda anulación de Macuare deja aquí su fila: es lo que
-- "Guardar Ventas" lee para sacar del histórico un boleto de Macuare anulado tras guardarse.
CREATE TABLE `operaciones_boletos` (
    `id` BIGINT NOT NULL AUTO_INCREMENT,
    `marca` CHAR(32) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
    -- 'COBRO' o 'ANULACION'
    `operacion` VARCHAR(10) NOT NULL DEFAULT '',
    `nu_boleto` VARCHAR(30) NOT NULL DEFAULT '',
    -- ma_principal.numero, o ventas_ganadores.id cuando `historial` es 1
    `id_boleto` BIGINT NOT NULL DEFAULT 0,
    `historial` TINYINT NOT NULL DEFAULT 0,
    -- la taquilla que hizo la operación
    `usuario` VARCHAR(45) NOT NULL DEFAULT '',
    `monto` DECIMAL(18,4) NOT NULL DEFAULT 0,
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `hora` TIME NOT NULL DEFAULT '00:00:00',
    PRIMARY KEY (`id`),
    UNIQUE KEY `idx_operaciones_boletos_marca` (`marca`),
    KEY `idx_operaciones_boletos_nu_boleto` (`nu_boleto`, `fecha`),
    -- las anulaciones de los días que "Guardar Ventas" revisa (Macuare no tiene bitácora)
    KEY `idx_operaciones_boletos_fecha` (`fecha`, `operacion`),
    -- lo que pagó una taquilla en un día de boletos de otras: el cuadre de su caja
    KEY `idx_operaciones_boletos_usuario` (`usuario`, `fecha`, `operacion`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Primer paso de la venta de un boleto de Ganadores: abre la transacción de la venta, inserta
-- el boleto sin código ni llaves y devuelve su número (el id que generó la inserción), en una
-- sola ida y vuelta. La transacción queda abierta: la cierra cerrar_venta_ganadores (o la
-- deshace el programa; o el servidor, si se corta la conexión).
DROP PROCEDURE IF EXISTS `abrir_venta_ganadores`;
DELIMITER $$
CREATE PROCEDURE `abrir_venta_ganadores`(
    IN p_carrera INT, IN p_caballo INT, IN p_ganadores DECIMAL(18,4), IN p_ch VARCHAR(45),
    IN p_grupo VARCHAR(20), IN p_hora TIME, IN p_fecha DATE, IN p_id_cliente INT)
    MODIFIES SQL DATA
    SQL SECURITY INVOKER
BEGIN
    START TRANSACTION;
    INSERT INTO `ma_principal` (`carrera`, `caballo`, `ganadores`, `ch`, `grupo`, `hora`,
            `fecha`, `estatus`, `nu_boleto`, `cobrado`, `fecha_cobro`, `id_cliente`, `llave`,
            `llave2`, `llave3`, `llave4`, `llave5`, `llave6`)
        VALUES (p_carrera, p_caballo, p_ganadores, p_ch, p_grupo, p_hora, p_fecha, 0, '0', 0,
                NULL, p_id_cliente, '0', '0', '0', '0', '0', '0')
        RETURNING `numero`;
END$$
DELIMITER ;

-- Último paso de la venta de un boleto de Ganadores, en la transacción de la venta, después
-- de insertar el boleto (y el movimiento del cliente): bloquea la fila de configuración y la
-- fila de cupos del centro y el caballo en todos los hipódromos que corren ese número de
-- carrera (compartidos), la fila de `bloqueos_suma_ganadores` de quien lleva la suma del
-- límite (el centro o la taquilla) y al cliente prepagado (exclusivas), comprueba que lo que
-- la venta vio sin bloqueo, o recordó de una lectura anterior, sigue igual (la
-- configuración, la fila del caballo en su hipódromo, el cupo del centro) y que la suma
-- vendida y el saldo siguen dentro de lo que la venta calculó, escribe código y llaves y
-- confirma. Así ninguna ida y vuelta por la red ocurre con los bloqueos tomados. Cuando algo
-- cambió deshace la transacción y señala SQLSTATE 45000: la venta empieza de nuevo con una
-- lectura y redacta su rechazo. Las reglas y los mensajes están en el programa.
--   p_configuracion, p_firma: `id_configuracion` y `firma_venta` de la fila que usó la venta
--   p_nombre, p_venta, p_retirado, p_estado, p_apuesta_max: la fila del caballo que usó
--   p_cupo: el cupo del centro para el caballo que usó el límite (NULL ninguno)
--   p_suma: 0 sin límite, 1 lo vendido por el centro (grupo), 2 lo vendido por la taquilla (ch)
--   la suma anterior S pasa cuando S <= p_umbral o ROUND(S * p_escala, 4) <= p_holgura
--   p_cliente: el cliente prepagado (0 ninguno); su saldo, con la jugada ya cargada si la
--   venta escribió el movimiento, debe ser al menos p_saldo
-- Cada lectura compara en el servidor (v_igual, v_caballo) en vez de copiar filas a
-- variables: en la venta con límite y sin cliente, cuatro sentencias (configuración, cupo y
-- caballo en una lectura con bloqueo; la fila de quien lleva la suma; la suma; código y
-- llaves) y el COMMIT. Las sumas nombran su índice y excluyen el boleto propio al sumar (no
-- con un rango sobre `numero`): el servidor no estima las filas de otros índices en cada
-- venta; y las estiman por las estadísticas del índice (eq_range_index_dive_limit = 1), sin
-- bajar por el árbol: sólo hay un índice que elegir.
-- Las lecturas simples vienen después de los bloqueos: la vista de la transacción se toma
-- entonces y ve lo que confirmó la venta que los tenía.
-- Una base creada antes de este procedimiento, o con otra versión suya, lo recibe cargando
-- de nuevo este bloque (del CREATE TABLE al DELIMITER final) y el permiso EXECUTE de
-- scripts/permisos-programa.sql; hasta entonces el programa lo avisa al iniciar sesión.

-- Una fila por quien lleva la suma de un límite de Ganadores: el centro (`suma` 1, `clave` su
-- código) o la taquilla (`suma` 2, `clave` su login). Sólo la venta la usa, para bloquearla:
-- dos ventas que suman lo mismo se esperan ahí y ninguna otra operación las detiene. Se crea
-- en la primera venta con límite de cada uno y queda: una fila por centro y por taquilla.
-- Cada venta la escribe (`vuelta` cambia de 0 a 1 y de 1 a 0): en un cluster Galera las
-- ventas de dos nodos que suman lo mismo chocan al confirmar y una se repite, con la suma
-- que la otra dejó; un bloqueo que no cambia nada no sale del nodo.
CREATE TABLE IF NOT EXISTS `bloqueos_suma_ganadores` (
    `suma` TINYINT NOT NULL,
    `clave` VARCHAR(45) NOT NULL,
    `vuelta` TINYINT NOT NULL DEFAULT 0,
    PRIMARY KEY (`suma`, `clave`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `bloqueos_suma_ganadores`
    ADD COLUMN IF NOT EXISTS `vuelta` TINYINT NOT NULL DEFAULT 0;

DROP PROCEDURE IF EXISTS `cerrar_venta_ganadores`;
DELIMITER $$
CREATE PROCEDURE `cerrar_venta_ganadores`(
    IN p_numero BIGINT, IN p_ch VARCHAR(45), IN p_nu_boleto VARCHAR(30),
    IN p_llave VARCHAR(512) CHARACTER SET latin1, IN p_llave2 VARCHAR(512) CHARACTER SET latin1,
    IN p_llave5 VARCHAR(512) CHARACTER SET latin1,
    IN p_fecha DATE, IN p_carrera INT, IN p_caballo INT, IN p_hipodromo INT,
    IN p_configuracion INT, IN p_firma VARCHAR(2000), IN p_nombre VARCHAR(100),
    IN p_venta INT, IN p_retirado INT, IN p_estado INT, IN p_apuesta_max DECIMAL(18,4),
    IN p_suma INT, IN p_grupo VARCHAR(20), IN p_umbral DECIMAL(18,4),
    IN p_escala DECIMAL(18,4), IN p_holgura DECIMAL(24,4), IN p_cupo DECIMAL(18,4),
    IN p_cliente INT, IN p_saldo DECIMAL(24,4))
    MODIFIES SQL DATA
    SQL SECURITY INVOKER
BEGIN
    DECLARE v_igual BOOLEAN DEFAULT FALSE;
    DECLARE v_caballo BOOLEAN DEFAULT FALSE;
    DECLARE v_bloqueo DECIMAL(18,4);

    -- Una sola lectura con bloqueo. Primero (tabla derivada, que el servidor lee antes que la
    -- otra) la fila de configuración y la de cupos del centro, compartidas: las ventas no se
    -- esperan entre sí; quien cierra la venta, cambia la carrera o los cupos espera a las que
    -- están cerrando, y las siguientes ven el cambio (la de cupos sólo cuando la venta usó el
    -- cupo del centro). Después el caballo en todos los hipódromos, compartido: quien lo
    -- cambia (retiro, cupo lleno) espera a las ventas que lo leyeron y las siguientes lo ven
    -- cambiado; el orden obliga a leer, y así bloquear, todas sus filas. De él, la fila del
    -- hipódromo de la venta, la primera por id_carrera, tal como está. Sin fila del caballo,
    -- v_igual y v_caballo quedan en falso. Con el índice nombrado el servidor no estima los
    -- demás.
    SET STATEMENT eq_range_index_dive_limit = 1 FOR
    SELECT k.`igual`,
            h.`id_hipodromo` <=> p_hipodromo AND BINARY h.`caballo` <=> BINARY p_nombre
            AND h.`venta` <=> p_venta AND h.`retirado` <=> p_retirado
            AND h.`estado` <=> p_estado AND h.`apuesta_max_win` <=> p_apuesta_max
        INTO v_igual, v_caballo
        FROM (SELECT c.`id_configuracion` = p_configuracion
                    AND BINARY c.`firma_venta` <=> BINARY p_firma
                    AND (p_cupo IS NULL OR CASE p_caballo WHEN 1 THEN v.`cab1`
                        WHEN 2 THEN v.`cab2` WHEN 3 THEN v.`cab3` WHEN 4 THEN v.`cab4`
                        WHEN 5 THEN v.`cab5` WHEN 6 THEN v.`cab6` WHEN 7 THEN v.`cab7`
                        WHEN 8 THEN v.`cab8` WHEN 9 THEN v.`cab9` WHEN 10 THEN v.`cab10`
                        WHEN 11 THEN v.`cab11` WHEN 12 THEN v.`cab12` WHEN 13 THEN v.`cab13`
                        WHEN 14 THEN v.`cab14` WHEN 15 THEN v.`cab15` WHEN 16 THEN v.`cab16`
                        END <=> p_cupo) AS `igual`
                FROM `configuracion` c LEFT JOIN `venta_cupo_ganadores` v
                    ON p_cupo IS NOT NULL AND v.`ch` = p_grupo
                ORDER BY c.`id_configuracion` LIMIT 1 LOCK IN SHARE MODE) k
            STRAIGHT_JOIN `carreras` h FORCE INDEX (`idx_carreras_caballo`)
        WHERE h.`fecha` = p_fecha AND h.`carrera` = p_carrera AND h.`nu_caballo` = p_caballo
        ORDER BY h.`id_hipodromo` <> p_hipodromo, h.`id_carrera` LIMIT 1
        LOCK IN SHARE MODE;
    -- La fila de quien lleva la suma del límite, exclusiva (creada en su primera venta): dos
    -- ventas que suman lo mismo se esperan aquí; las de otros centros, o sin límite, no.
    IF p_suma <> 0 THEN
        INSERT INTO `bloqueos_suma_ganadores` (`suma`, `clave`)
            VALUES (p_suma, IF(p_suma = 1, p_grupo, p_ch))
            ON DUPLICATE KEY UPDATE `vuelta` = 1 - `vuelta`;
    END IF;
    IF p_cliente <> 0 THEN
        SELECT SUM(`tipo_cliente`) INTO v_bloqueo FROM `clientes`
            WHERE `id_cliente` = p_cliente FOR UPDATE;
    END IF;

    IF p_suma = 1 THEN
        SET STATEMENT eq_range_index_dive_limit = 1 FOR
        SELECT v_igual AND (COALESCE(SUM(IF(`numero` = p_numero, 0, `ganadores`)), 0) <= p_umbral
                OR ROUND(COALESCE(SUM(IF(`numero` = p_numero, 0, `ganadores`)), 0) * p_escala, 4)
                    <= p_holgura)
            INTO v_igual FROM `ma_principal` FORCE INDEX (`idx_ma_principal_carrera`)
            WHERE `fecha` = p_fecha AND `carrera` = p_carrera AND `caballo` = p_caballo
                AND `grupo` = p_grupo;
    ELSEIF p_suma = 2 THEN
        SET STATEMENT eq_range_index_dive_limit = 1 FOR
        SELECT v_igual AND (COALESCE(SUM(IF(`numero` = p_numero, 0, `ganadores`)), 0) <= p_umbral
                OR ROUND(COALESCE(SUM(IF(`numero` = p_numero, 0, `ganadores`)), 0) * p_escala, 4)
                    <= p_holgura)
            INTO v_igual FROM `ma_principal` FORCE INDEX (`idx_ma_principal_ch_caballo`)
            WHERE `ch` = p_ch AND `fecha` = p_fecha AND `carrera` = p_carrera
                AND `caballo` = p_caballo;
    END IF;
    IF p_cliente <> 0 THEN
        SELECT v_igual AND COALESCE(SUM(`monto`), 0) >= p_saldo INTO v_igual
            FROM `jugadas_clientes` WHERE `id_cliente` = p_cliente;
    END IF;

    IF NOT COALESCE(v_igual AND v_caballo, FALSE) THEN
        ROLLBACK;
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'cerrar_venta_ganadores: cifras cambiadas';
    END IF;

    UPDATE `ma_principal` SET `nu_boleto` = p_nu_boleto, `llave` = p_llave,
            `llave2` = p_llave2, `llave5` = p_llave5
        WHERE `numero` = p_numero AND `ch` = p_ch;
    IF ROW_COUNT() <> 1 THEN
        ROLLBACK;
        SIGNAL SQLSTATE 'HY000' SET MESSAGE_TEXT = 'cerrar_venta_ganadores: boleto sin numerar';
    END IF;
    -- En un nodo de un cluster, la guardia del centro (ver `guardias_venta`), la última
    -- escritura: la fila queda bloqueada sólo mientras se confirma.
    -- En un nodo de un cluster la confirma el programa, con su propia sentencia: el nodo puede
    -- rechazarla (otro nodo escribió lo mismo) y ese rechazo dentro del procedimiento deja al
    -- controlador ODBC sin poder seguir en la conexión.
    IF @@wsrep_on THEN
        CALL `turnar_guardias_venta`(p_grupo);
    ELSE
        COMMIT;
    END IF;
END$$
DELIMITER ;

-- "Crear Dia": el programa vacía las tablas del día en una transacción (borra sólo los boletos
-- que el histórico guarda tal como están, con las filas bloqueadas) y luego llama a
-- `vaciar_dia`, que deja el contador de cada tabla de boletos en el número que sigue. Corre con
-- los permisos de la cuenta que cargó el esquema (SQL SECURITY DEFINER): la cuenta del programa
-- sólo puede llamarlo (EXECUTE) y no puede cambiar ninguna tabla por sí misma. Una base creada
-- antes lo recibe cargando de nuevo este bloque y el permiso EXECUTE de
-- scripts/permisos-programa.sql.
--
-- Los números de boleto (y con ellos sus códigos) no se repiten dentro de una fecha, tampoco
-- cuando el día se crea dos veces: la numeración sigue desde el contador cuando la fecha de
-- operación `p_fecha` lo usó (el programa lo dice en `p_seguir_*`: la tabla tenía boletos de
-- esa fecha, o no tenía ninguno y nada dice de qué fecha fueron los números dados, anulados
-- incluidos). Cuando la tabla sólo tenía boletos de otras fechas (la fecha cambió antes de
-- crear el día) la numeración vuelve a empezar en 1. En ambos casos sigue después del número
-- más alto que el histórico tenga para `p_fecha`; y nunca baja de un boleto que la tabla tenga
-- todavía (el servidor no deja el contador por debajo del mayor número de la tabla).
--
-- El índice `idx_operaciones_boletos_fecha` (las anulaciones de Macuare de los días que
-- "Guardar Ventas" revisa), `idx_operaciones_boletos_usuario` (el cuadre de una caja) y los
-- `idx_ventas_*_cobro` (los premios de días anteriores pagados en un día) se crean aquí también
-- para las bases creadas antes.
DROP PROCEDURE IF EXISTS `vaciar_dia`;
DROP PROCEDURE IF EXISTS `vaciar_boletos_dia`;
CREATE INDEX IF NOT EXISTS `idx_operaciones_boletos_fecha`
    ON `operaciones_boletos` (`fecha`, `operacion`);
CREATE INDEX IF NOT EXISTS `idx_operaciones_boletos_usuario`
    ON `operaciones_boletos` (`usuario`, `fecha`, `operacion`);
CREATE INDEX IF NOT EXISTS `idx_ventas_ganadores_cobro`
    ON `ventas_ganadores` (`fecha_cobro`, `grupo`, `ch`);
CREATE INDEX IF NOT EXISTS `idx_ventas_tf_cobro` ON `ventas_tf` (`fecha_cobro`, `grupo`, `ch`);
CREATE INDEX IF NOT EXISTS `idx_ventas_mc_cobro`
    ON `ventas_mc` (`fecha_cobro`, `grupo`, `taquilla`);
-- Lo que "Doblar Subasta" ya sumó al pote de una carrera de un centro en una fecha: un doblaje
-- cubre una vez lo que falta; el siguiente de la misma carrera suma sólo lo que falte de más.
CREATE TABLE IF NOT EXISTS `doblajes_remate` (
    `ch` VARCHAR(20) NOT NULL,
    `fecha` DATE NOT NULL,
    `carrera` INT NOT NULL,
    `complemento` DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (`ch`, `fecha`, `carrera`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
-- Los centros cuyos boletos de Macuare de una fecha ya pasaron por "Calcular Final": lo escribe
-- el cálculo final (el centro elegido, o con "TODOS" cada centro, con `liquidado` 1) y lo borra
-- la marca de los vivos tras una válida (los boletos vuelven a esperar el final). "Abrir" con
-- Macuare, confirmado, pone `liquidado` en 0: los boletos vendidos después esperan otro
-- cálculo final. "Crear Dia" no vacía el día mientras un boleto de Macuare sin pagar de la
-- fecha de operación espera el cálculo final de su centro (sin fila con `liquidado` 1); borra
-- las filas de fechas anteriores. "Abrir" con Macuare pregunta antes de vender otra vez una
-- fecha que tiene aquí alguna fila.
CREATE TABLE IF NOT EXISTS `macuares_final` (
    `fecha` DATE NOT NULL,
    `grupo` VARCHAR(20) NOT NULL,
    `liquidado` TINYINT NOT NULL DEFAULT 1,
    PRIMARY KEY (`fecha`, `grupo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
ALTER TABLE `macuares_final`
    ADD COLUMN IF NOT EXISTS `liquidado` TINYINT NOT NULL DEFAULT 1;
-- Hasta qué fila de la grilla marcó los vivos de una fecha la última marca tras una válida,
-- por centro (el elegido, o con "TODOS" cada centro). No vale mientras el centro tiene fila en
-- `macuares_final` (un cálculo final posterior); "Crear Dia" borra las de fechas anteriores.
-- La modificación de un boleto no cambia un caballo de una carrera ya marcada: su estatus
-- dejaría de decir lo que dicen sus caballos.
-- Tampoco se vende ni se anula en el centro un boleto que juega una carrera ya marcada.
CREATE TABLE IF NOT EXISTS `macuares_marcas` (
    `fecha` DATE NOT NULL,
    `grupo` VARCHAR(20) NOT NULL,
    `filas` TINYINT NOT NULL,
    PRIMARY KEY (`fecha`, `grupo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
-- La fecha más antigua de un boleto del día (o la fecha de operación, si es anterior) cuando
-- "Guardar Ventas" guardó por última vez: una fila (`id` 1). Un boleto archivado se anula
-- mientras sigue en las tablas del día, y la próxima vez que se guarda, o al crear el día, sus
-- anulaciones se buscan desde esta fecha, también cuando el boleto anulado era el último de
-- su día que quedaba en la tabla.
CREATE TABLE IF NOT EXISTS `ciclo_dia_guardado` (
    `id` TINYINT NOT NULL,
    `desde` DATE NOT NULL,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
DELIMITER $$
-- Deja el contador de una tabla de boletos del día en el número que sigue (lo llama sólo
-- `vaciar_dia`, con nombres fijos; la cuenta del programa no puede llamarlo).
CREATE PROCEDURE `vaciar_boletos_dia`(
    IN p_vivo VARCHAR(64), IN p_historico VARCHAR(64), IN p_fecha DATE, IN p_seguir BOOLEAN)
    MODIFIES SQL DATA
    SQL SECURITY DEFINER
BEGIN
    DECLARE v_contador BIGINT;
    SELECT `AUTO_INCREMENT` INTO v_contador FROM information_schema.`TABLES`
        WHERE `TABLE_SCHEMA` = DATABASE() AND `TABLE_NAME` = p_vivo;
    IF v_contador IS NULL OR NOT COALESCE(p_seguir, TRUE) THEN
        SET v_contador = 1;
    END IF;
    EXECUTE IMMEDIATE CONCAT(
        'SELECT GREATEST(?, ',
        '(SELECT COALESCE(MAX(`numero`), 0) + 1 FROM `', p_historico, '` WHERE `fecha` = ?)) ',
        'INTO @vaciar_boletos_siguiente')
        USING v_contador, p_fecha;
    -- El contador es un número del propio servidor; una sentencia DDL no toma parámetros.
    EXECUTE IMMEDIATE CONCAT('ALTER TABLE `', p_vivo, '` AUTO_INCREMENT = ',
                             @vaciar_boletos_siguiente);
END$$
CREATE PROCEDURE `vaciar_dia`(
    IN p_fecha DATE, IN p_seguir_ganadores BOOLEAN, IN p_seguir_tf BOOLEAN,
    IN p_seguir_macuare BOOLEAN)
    MODIFIES SQL DATA
    SQL SECURITY DEFINER
BEGIN
    CALL `vaciar_boletos_dia`('ma_principal', 'ventas_ganadores', p_fecha, p_seguir_ganadores);
    CALL `vaciar_boletos_dia`('tablafija', 'ventas_tf', p_fecha, p_seguir_tf);
    CALL `vaciar_boletos_dia`('macuares', 'ventas_mc', p_fecha, p_seguir_macuare);
END$$
DELIMITER ;

-- Guardias de la venta en un cluster Galera. Una venta lee con bloqueo compartido lo que la
-- detiene (la fila de configuración, el caballo en el programa, el cupo del centro) y quien lo
-- cambia (un retiro, el cierre de la venta, el cálculo del Macuare, "Crear Dia") espera a las
-- ventas que lo leyeron. En un cluster ese bloqueo no sale del nodo: los nodos sólo comparan al
-- confirmar las filas que cada transacción escribió. Por eso, sólo en un nodo (@@wsrep_on),
-- cada venta escribe la fila de su centro (`vuelta` cambia de 0 a 1 y de 1 a 0) y quien la
-- detiene escribe la de cada centro: una venta de otro nodo que se cruza con él choca al
-- confirmar y se repite, y entonces ve el cambio. Dos ventas de un centro hechas por dos nodos
-- también chocan (el cupo de Tabla Fija del centro se suma así en un solo orden). En un solo
-- servidor nada de esto se escribe. Una fila por centro, creada en su primera venta o su
-- primera detención, y queda.
CREATE TABLE IF NOT EXISTS `guardias_venta` (
    `grupo` VARCHAR(20) NOT NULL,
    `vuelta` TINYINT NOT NULL DEFAULT 0,
    PRIMARY KEY (`grupo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Escribe la guardia de un centro (la venta) o, con NULL, la de cada centro (quien detiene las
-- ventas): los de `grupos` y los que ya tienen fila. Lo llaman el programa y los disparadores
-- de abajo, sólo en un nodo de un cluster.
DROP PROCEDURE IF EXISTS `turnar_guardias_venta`;
DELIMITER $$
CREATE PROCEDURE `turnar_guardias_venta`(IN p_grupo VARCHAR(20))
    MODIFIES SQL DATA
    SQL SECURITY INVOKER
BEGIN
    IF p_grupo IS NOT NULL THEN
        INSERT INTO `guardias_venta` (`grupo`) VALUES (p_grupo)
            ON DUPLICATE KEY UPDATE `vuelta` = 1 - `vuelta`;
    ELSE
        INSERT INTO `guardias_venta` (`grupo`)
            SELECT g.`grupo` FROM (SELECT `grupo` FROM `grupos`
                                   UNION SELECT `grupo` FROM `guardias_venta`) g
            ON DUPLICATE KEY UPDATE `vuelta` = 1 - `vuelta`;
    END IF;
END$$
DELIMITER ;

-- Quien cambia lo que la venta lee con bloqueo detiene las ventas de todos los centros, en un
-- nodo: cualquier cambio de la fila de configuración (el día, la carrera, los interruptores de
-- venta, los límites); el caballo retirado, devuelto, bloqueado, con otro precio, nombre o tope,
-- o borrado del programa; el cupo de Ganadores de un centro.
DROP TRIGGER IF EXISTS `guardias_configuracion`;
DROP TRIGGER IF EXISTS `guardias_carreras_cambio`;
DROP TRIGGER IF EXISTS `guardias_carreras_baja`;
DROP TRIGGER IF EXISTS `guardias_cupo_ganadores`;
DELIMITER $$
CREATE TRIGGER `guardias_configuracion` AFTER UPDATE ON `configuracion` FOR EACH ROW
BEGIN
    IF @@wsrep_on THEN
        CALL `turnar_guardias_venta`(NULL);
    END IF;
END$$
CREATE TRIGGER `guardias_carreras_cambio` AFTER UPDATE ON `carreras` FOR EACH ROW
BEGIN
    IF @@wsrep_on AND NOT (NEW.`fecha` <=> OLD.`fecha` AND NEW.`carrera` <=> OLD.`carrera`
            AND NEW.`nu_caballo` <=> OLD.`nu_caballo`
            AND BINARY NEW.`caballo` <=> BINARY OLD.`caballo`
            AND NEW.`id_hipodromo` <=> OLD.`id_hipodromo`
            AND NEW.`retirado` <=> OLD.`retirado` AND NEW.`retirado_tf` <=> OLD.`retirado_tf`
            AND NEW.`estado` <=> OLD.`estado` AND NEW.`estado_tf` <=> OLD.`estado_tf`
            AND NEW.`apuesta_max_win` <=> OLD.`apuesta_max_win`
            AND NEW.`apuesta_max_tf` <=> OLD.`apuesta_max_tf`
            AND NEW.`valor_tf` <=> OLD.`valor_tf` AND NEW.`venta` <=> OLD.`venta`) THEN
        CALL `turnar_guardias_venta`(NULL);
    END IF;
END$$
CREATE TRIGGER `guardias_carreras_baja` AFTER DELETE ON `carreras` FOR EACH ROW
BEGIN
    IF @@wsrep_on THEN
        CALL `turnar_guardias_venta`(NULL);
    END IF;
END$$
CREATE TRIGGER `guardias_cupo_ganadores` AFTER UPDATE ON `venta_cupo_ganadores` FOR EACH ROW
BEGIN
    IF @@wsrep_on THEN
        CALL `turnar_guardias_venta`(NULL);
    END IF;
END$$
DELIMITER ;
