-- Sistema Hípico: tabla del servidor de gestión (base de datos admin_hipicos).
--
-- Una fila por centro, agregada al crear un centro y por la transferencia de todos los
-- centros. Se escribe por columnas con nombre. No crea la base de datos.

CREATE TABLE `centroshipicos` (
    `id_centro` INT NOT NULL AUTO_INCREMENT,
    -- nombre del centro
    `ch` VARCHAR(100) NOT NULL DEFAULT '',
    `contacto` VARCHAR(100) NOT NULL DEFAULT '',
    `telefono` VARCHAR(45) NOT NULL DEFAULT '',
    -- código (siglas) del centro
    `grupo` VARCHAR(20) NOT NULL DEFAULT '',
    `name_empresa` VARCHAR(100) NOT NULL DEFAULT '',
    `rif_empresa` VARCHAR(45) NOT NULL DEFAULT '',
    `direccion_empresa` VARCHAR(255) NOT NULL DEFAULT '',
    `correo` VARCHAR(100) NOT NULL DEFAULT '',
    `encargado` VARCHAR(100) NOT NULL DEFAULT '',
    `telefono_enc` VARCHAR(45) NOT NULL DEFAULT '',
    `fecha_ingreso` DATE NOT NULL DEFAULT '0000-00-00',
    `subastas` INT NOT NULL DEFAULT 0,
    `ganadores` TINYINT NOT NULL DEFAULT 0,
    `tablafija` TINYINT NOT NULL DEFAULT 0,
    `macuare` TINYINT NOT NULL DEFAULT 0,
    -- código del grupo ("N/A" si no tiene) al crear el centro; nombre del grupo
    -- cuando lo escribe la transferencia
    `subgrupo` VARCHAR(100) NOT NULL DEFAULT 'N/A',
    -- copia de configuracion.conexion
    `conexion` VARCHAR(255) NOT NULL DEFAULT '',
    `estatus` VARCHAR(10) NOT NULL DEFAULT 'Activo',
    `nuevo` VARCHAR(10) NOT NULL DEFAULT 'NEW',
    PRIMARY KEY (`id_centro`),
    KEY `idx_centroshipicos_grupo` (`grupo`),
    KEY `idx_centroshipicos_ch` (`ch`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Las carreras que publica el fabricante: una fila por caballo, carrera, fecha e hipódromo.
-- La importación de carreras lee las de un rango de fechas.
CREATE TABLE `carreras` (
    `id_carrera` INT NOT NULL AUTO_INCREMENT,
    `fecha` DATE NOT NULL DEFAULT '0000-00-00',
    `carrera` INT NOT NULL DEFAULT 0,
    `nu_caballo` INT NOT NULL DEFAULT 0,
    `caballo` VARCHAR(100) NOT NULL DEFAULT '',
    `id_hipodromo` INT NOT NULL DEFAULT 0,
    `retirado` TINYINT NOT NULL DEFAULT 0,
    `favorito` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id_carrera`),
    KEY `idx_carreras_fecha` (`fecha`, `id_hipodromo`, `carrera`, `nu_caballo`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
